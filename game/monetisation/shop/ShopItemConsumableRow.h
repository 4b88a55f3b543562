#pragma once

#include "game/backend/Zund.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class BaseButton;

// One size of a multi card's item: its picture, "RowTitleFormat" with the
// count the product grants, the price and the buy button. The row that
// started a grant shows the item's counts before and after it.
class ShopItemConsumableRow : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Shop/ShopItemConsumableRow";

    // A row of info selling the catalogue's product iapCatalogID; null (and
    // nothing left under parent) when the entry's item is not an item.
    static ShopItemConsumableRow* Create(const nlohmann::ordered_json& info, int iapCatalogID,
                                         engine::GameObject* parent);

    bool Init(const nlohmann::ordered_json& info, int iapCatalogID);
    BaseButton* BaseBtnBuy() const { return _baseBtnBuy.Get(); }
    engine::Text* TxtPrice() const { return _txtPrice.Get(); }
    int AddCount() const { return _addCount; }
    int CatalogueIndex() const { return catalogueIndex_; }

    void BindFields(engine::FieldBinder& binder) override;

private:
    void Buy();
    void OnBuyComplete();

    engine::Handle<engine::Image> _imgProduct;
    engine::Handle<engine::Text> _txtTitle;
    engine::Handle<BaseButton> _baseBtnBuy;
    engine::Handle<engine::Text> _txtPrice;
    int _addCount = 0;
    int _currentCount = 0;
    std::optional<nlohmann::ordered_json> _buyActionProductInfo;
    Zund::Item _targetItem = Zund::Item::None;
    nlohmann::ordered_json info_;
    int catalogueIndex_ = -1;
};

} // namespace game
