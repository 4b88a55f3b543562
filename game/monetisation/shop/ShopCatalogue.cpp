/*
 * Turns the shop.products setting into a list of products looked up by index. Current keeps one
 * static catalogue and rebuilds it through FromJson when the settings revision has changed;
 * FromJson reads the entries one at a time through ReadProduct and keeps a hole for a failed one.
 * PriceSum looks products up through Find, so holes and indices out of range are treated alike.
 */
#include "game/monetisation/shop/ShopCatalogue.h"

#include "game/framework/EnumNames.h"

#include "engine/util/Log.h"
#include "engine/util/Settings.h"

namespace game {
namespace {

// Rejects the product as a whole when one of its items or unlocks is unknown, so a partly read
// product is not put on sale. A field of the wrong JSON type makes value() throw, which FromJson
// catches.
std::optional<ShopProduct> ReadProduct(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    ShopProduct p;
    p.name = entry.value("name", std::string());
    p.productId = entry.value("productId", p.name);
    const std::string kind = entry.value("kind", std::string("Consumable"));
    if (kind != "Consumable" && kind != "NonConsumable") {
        return std::nullopt;
    }
    p.kind = kind == "Consumable" ? ShopProduct::Kind::Consumable : ShopProduct::Kind::NonConsumable;
    if (const auto items = entry.find("items"); items != entry.end() && items->is_object()) {
        for (const auto& [name, count] : items->items()) {
            std::optional<Zund::Item> item = EnumFromName<Zund::Item>(name);
            // Zero is an accepted count; a negative one, a non-integer and Item::None are not.
            if (!item || *item == Zund::Item::None || !count.is_number_integer() || count.get<int>() < 0) {
                return std::nullopt;
            }
            p.items.emplace_back(*item, count.get<int>());
        }
    }
    if (const auto unlocks = entry.find("unlocks"); unlocks != entry.end() && unlocks->is_array()) {
        for (const auto& name : *unlocks) {
            std::optional<Zund::NonConsumable> unlock =
                name.is_string() ? EnumFromName<Zund::NonConsumable>(name.get<std::string>()) : std::nullopt;
            if (!unlock) {
                return std::nullopt;
            }
            p.unlocks.push_back(*unlock);
        }
    }
    p.beginnerSet = entry.value("beginnerSet", false);
    p.pointKey = entry.value("pointKey", std::string());
    p.paidPoints = entry.value("paidPoints", 0);
    p.freePoints = entry.value("freePoints", 0);
    p.priceText = entry.value("priceText", std::string());
    p.price = entry.value("price", 0.0);
    p.currency = entry.value("currency", std::string());
    if (p.name.empty() || p.paidPoints < 0 || p.freePoints < 0) {
        return std::nullopt;
    }
    return p;
}

} // namespace

const ShopCatalogue& ShopCatalogue::Current() {
    static ShopCatalogue catalogue;
    // Starts at the largest 64-bit value so that the first call reads the settings.
    static std::uint64_t revision = ~std::uint64_t{0};
    const engine::Settings& settings = engine::Settings::Current();
    if (revision != settings.Revision()) {
        revision = settings.Revision();
        const nlohmann::json& all = settings.Json();
        nlohmann::json products = nlohmann::json::array();
        if (all.contains("shop") && all["shop"].is_object() && all["shop"].contains("products")) {
            products = all["shop"]["products"];
        }
        // Assigned into the same static object, so a reference from Current stays valid but its
        // contents can change at a later call.
        catalogue = FromJson(products);
    }
    return catalogue;
}

ShopCatalogue ShopCatalogue::FromJson(const nlohmann::json& products) {
    ShopCatalogue catalogue;
    if (!products.is_array()) {
        engine::Log::Warning("Shop catalogue: the products setting is not a list");
        return catalogue;
    }
    for (std::size_t i = 0; i < products.size(); ++i) {
        std::optional<ShopProduct> product;
        // Caught per entry, so one malformed product does not cost the others.
        try {
            product = ReadProduct(products[i]);
        } catch (const nlohmann::json::exception&) {
            product.reset();
        }
        if (!product) {
            engine::Log::Warning("Shop catalogue: product " + std::to_string(i) + " cannot be read");
        }
        // A failed entry is pushed as nullopt: if entry 1 of three is unreadable, index 2 still
        // finds the third product.
        catalogue.products_.push_back(std::move(product));
    }
    return catalogue;
}

std::optional<ShopProduct> ShopCatalogue::Find(int index) const {
    if (index < 0 || index >= static_cast<int>(products_.size())) {
        return std::nullopt;
    }
    return products_[static_cast<std::size_t>(index)];
}

double ShopCatalogue::PriceSum(const std::vector<int>& indices) const {
    double sum = 0.0;
    // A repeated index counts again: {0, 0} with a price of 120 sums to 240.
    for (int index : indices) {
        if (std::optional<ShopProduct> p = Find(index)) {
            sum += p->price;
        }
    }
    return sum;
}

} // namespace game
