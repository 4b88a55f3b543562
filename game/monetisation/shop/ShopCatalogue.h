#pragma once

#include "game/monetisation/shop/ShopProduct.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace game {

// The shop's product catalogue, a setting ("/shop/products"): an array of
// products indexed from 0, which the master data's "IAPCatalogIDs" name.
class ShopCatalogue {
public:
    static constexpr const char* kSettings = "/shop/products";

    // The catalogue of the current settings (read again after they change).
    static const ShopCatalogue& Current();
    // A catalogue from its JSON; an entry it cannot read stays in place as
    // an empty product (so the indices hold) and is logged.
    static ShopCatalogue FromJson(const nlohmann::json& products);

    std::optional<ShopProduct> Find(int index) const;
    std::size_t Size() const { return products_.size(); }
    // The sum of the price values of the listed products (unknown ones count 0).
    double PriceSum(const std::vector<int>& indices) const;

private:
    std::vector<std::optional<ShopProduct>> products_;
};

} // namespace game
