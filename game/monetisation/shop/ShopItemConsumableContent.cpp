/*
 * Builds a consumable card from its master-data entry and keeps the owned count on it current.
 * Create instantiates the template and calls Init, which fills the texts and picture, subscribes
 * to completed grants and asks for one row per catalogue index. ShowHaveCount reads the count from
 * ZundManager and runs from Init, on enabling and after a grant.
 */
#include "game/monetisation/shop/ShopItemConsumableContent.h"

#include "game/monetisation/shop/ShopBuyFlow.h"
#include "game/monetisation/shop/ShopCardView.h"
#include "game/monetisation/shop/ShopItemConsumableRow.h"

#include "game/backend/ZundManager.h"
#include "game/framework/EnumNames.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"

namespace game {

ShopItemConsumableContent* ShopItemConsumableContent::Create(const nlohmann::ordered_json& info,
                                                             engine::GameObject* parent) {
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate, parent);
    auto* card = object ? object->GetComponent<ShopItemConsumableContent>() : nullptr;
    if (card) {
        card->Init(info, parent);
    }
    return card;
}

void ShopItemConsumableContent::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_txtHeaderTitle", _txtHeaderTitle);
    binder.Bind("_txtTitle", _txtTitle);
    binder.Bind("_txtDescription", _txtDescription);
    binder.Bind("_imgProduct", _imgProduct);
    binder.Bind("_txtHaveCount", _txtHaveCount);
}

void ShopItemConsumableContent::Init(const nlohmann::ordered_json& info, engine::GameObject* list) {
    // An unknown or missing Enum gives Item::None, for which ShowHaveCount leaves the count text
    // untouched while the rest of the card is still drawn.
    _targetZundItem = EnumFromName<Zund::Item>(info.value("Enum", std::string())).value_or(Zund::Item::None);
    const std::string title = info.value("Title", std::string());
    ShopCardView::SetText(_txtHeaderTitle.Get(), title);
    ShopCardView::SetText(_txtTitle.Get(), title);
    ShopCardView::SetText(_txtDescription.Get(), info.value("Description", std::string()));
    ShopCardView::SetPicture(_imgProduct.Get(), info.value("FileName", std::string()), false);
    ShowHaveCount();
    // Observe subscribes to the notification and RegisterMessage sets what runs when it arrives,
    // so both need the same name.
    ShopCardView::Observe(*this, {ShopBuyFlow::kBuyComplete});
    RegisterMessage(ShopBuyFlow::kBuyComplete, [this] { ShowHaveCount(); });
    if (!list) {
        return;
    }
    // Rows are created under the card's own parent, not under the card, so they become its
    // siblings in the list.
    for (int id : ShopCardView::CatalogueIds(info, "IAPCatalogIDs")) {
        if (ShopItemConsumableRow* row = ShopItemConsumableRow::Create(info, id, list)) {
            rows_.emplace_back(row);
        }
    }
}

// Catches up with a count that changed while the card was disabled.
void ShopItemConsumableContent::OnEnable() {
    ShowHaveCount();
}

void ShopItemConsumableContent::ShowHaveCount() {
    if (_targetZundItem == Zund::Item::None || !ZundManager::Exists()) {
        return;
    }
    const int have = ZundManager::Instance()->GetItemCount(_targetZundItem);
    ShopCardView::SetText(_txtHaveCount.Get(),
                          engine::NumberFormat::Format(static_cast<std::int64_t>(have), "#,0"));
}

} // namespace game
