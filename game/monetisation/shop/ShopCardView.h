#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class Component;
class Image;
class Text;
} // namespace engine

namespace game {

class BaseButton;

// What the shop's cards and rows draw alike: texts, pictures of the shop's
// atlas, the buy button with its price or the owned mark, and the grant
// notifications they follow.
class ShopCardView {
public:
    static constexpr const char* kAtlas = "Shop";
    static constexpr const char* kOwned = "已獲得";

    static void SetText(engine::Text* text, const std::string& value);
    // The entry's "FileName" from the shop's atlas.
    static void SetPicture(engine::Image* image, const std::string& fileName, bool nativeSize);
    // On: tappable, colour tint, the price in white. Off: not tappable,
    // sprite swap, the owned mark in the owned colour.
    static void SetBuyButton(BaseButton* button, engine::Text* price, bool on, const std::string& priceText);
    // The catalogue indices listed under key (non-integers skipped).
    static std::vector<int> CatalogueIds(const nlohmann::ordered_json& entry, const char* key);
    // Registers observer for the named notifications of the default centre.
    static void Observe(engine::Component& observer, std::initializer_list<const char*> names);
};

} // namespace game
