/*
 * Shared drawing helpers for the shop's cards and rows, without state of their own. The widget
 * setters skip missing widgets, so a template may leave a field unbound, and the JSON and
 * notification helpers serve the cards' setup.
 */
#include "game/monetisation/shop/ShopCardView.h"

#include "game/framework/BaseButton.h"
#include "game/framework/NotificationCenter.h"
#include "game/framework/Utility.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

const engine::Color kOwnedColor = engine::Color::FromBytes(0xDE, 0xD1, 0xD3);

} // namespace

void ShopCardView::SetText(engine::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void ShopCardView::SetPicture(engine::Image* image, const std::string& fileName, bool nativeSize) {
    // An empty file name leaves the current picture in place.
    if (image && !fileName.empty()) {
        Utility::SetImage(*image, fileName, kAtlas, nativeSize);
    }
}

void ShopCardView::SetBuyButton(BaseButton* button, engine::Text* price, bool on,
                                const std::string& priceText) {
    // Button and price are handled apart, so a row with one of them missing still updates the
    // other.
    if (engine::Button* b = button ? button->GetButton() : nullptr) {
        b->SetInteractable(on);
        b->SetTransition(on ? engine::Selectable::Transition::ColorTint
                            : engine::Selectable::Transition::SpriteSwap);
    }
    if (price) {
        price->SetText(on ? priceText : kOwned);
        price->SetColor(on ? engine::Color::White() : kOwnedColor);
    }
}

std::vector<int> ShopCardView::CatalogueIds(const nlohmann::ordered_json& entry, const char* key) {
    std::vector<int> ids;
    // On a const object operator[] with a missing key is undefined behaviour, so contains must
    // come first. Order and duplicates are kept: [3, "4", 3] gives 3, 3.
    if (entry.is_object() && entry.contains(key) && entry[key].is_array()) {
        for (const auto& id : entry[key]) {
            if (id.is_number_integer()) {
                ids.push_back(id.get<int>());
            }
        }
    }
    return ids;
}

void ShopCardView::Observe(engine::Component& observer, std::initializer_list<const char*> names) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const char* name : names) {
        center->AddObserver(&observer, name);
    }
}

} // namespace game
