#pragma once

#include "game/backend/Zund.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

// One product of the shop's catalogue: what it grants and what it costs.
struct ShopProduct {
    enum class Kind { Consumable, NonConsumable };

    std::string name;      // "Candy004": names its attribution token field
    std::string productId; // the product in the platform's store
    Kind kind = Kind::Consumable;
    std::vector<std::pair<Zund::Item, int>> items;
    std::vector<Zund::NonConsumable> unlocks;
    bool beginnerSet = false; // sets the once-only beginner-set flag
    std::string pointKey;     // the point kind that paid and free points go to
    int paidPoints = 0;
    int freePoints = 0;
    std::string priceText; // as the player sees it: "NT$30"
    double price = 0.0;
    std::string currency; // ISO code: "TWD"

    int ItemCount(Zund::Item item) const {
        for (const auto& [kind, count] : items) {
            if (kind == item) {
                return count;
            }
        }
        return 0;
    }
    bool Unlocks(Zund::NonConsumable unlock) const {
        for (Zund::NonConsumable u : unlocks) {
            if (u == unlock) {
                return true;
            }
        }
        return false;
    }
    const char* KindName() const { return kind == Kind::Consumable ? "Consumable" : "NonConsumable"; }
};

} // namespace game
