#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace game {

// What the shop's lists and cards show for the player's state: which
// master-data entries are listed, what the heart-limit and time-sale cards
// sell, and the texts that follow the clock and the counts.
class ShopCardRules {
public:
    enum class Tab { Consumable, Permanent };
    enum class CardKind { None, Single, Multi, TimeSale };

    // The card an entry of a tab makes now; None when it is not listed.
    static CardKind ListedAs(const nlohmann::ordered_json& entry, Tab tab, bool saleRunning);

    // The heart-limit card: which element of "IAPCatalogIDs" it sells, the
    // upgrades owned (0 to 2) and whether its button is on.
    struct HeartLimitState {
        int catalogueElement = 0;
        int owned = 0;
        bool buttonOn = true;
    };
    static HeartLimitState HeartLimit();
    // The time-sale box can be bought: not owned and fewer than two upgrades.
    static bool TimeSaleBoxOn();

    // "剩下{0}小時" / "剩下{0}分" / "剩下{0}秒" for the seconds left (0 once passed).
    static std::string RemainingTime(int secondsLeft);
    // The numbers of the heart-limit completion dialog: the old maximum, the
    // new one and the upgrades still to buy.
    struct HeartLimitDialog {
        int before = 0;
        int after = 0;
        int left = 0;
    };
    static HeartLimitDialog HeartLimitCompletion();
};

} // namespace game
