#pragma once

#include "game/backend/Zund.h"
#include "game/monetisation/shop/ShopProduct.h"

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

// The card of one once-only or permanent product (the beginner set, the
// heart-limit upgrades, the ad removal): picture, texts, the price or the
// owned mark, and the completion dialog of the grant it started.
class ShopItemNonConsumableContent : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Shop/ShopItemNonConsumableContent";

    static ShopItemNonConsumableContent* Create(const nlohmann::ordered_json& info,
                                                engine::GameObject* parent);

    void Init(const nlohmann::ordered_json& info);
    // Draws the button, count and description from the player's state.
    void ApplyButtonState();
    int CatalogueIndex() const;
    int CurrentCount() const { return _currentCount; }
    bool IsBuyable() const { return buyable_; }

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;

private:
    void Buy();
    void OnNonConsumableComplete();
    void OnBuyComplete();
    void SetButton(bool on);

    engine::Handle<engine::Text> _txtHeaderTitle, _txtDescription, _txtPrice;
    engine::Handle<engine::Image> _imgProduct;
    engine::Handle<BaseButton> _baseBtnBuy;
    nlohmann::ordered_json _info;
    int _iapCatalogIndex = 0;
    std::optional<ShopProduct> _productInfo;
    std::optional<Zund::NonConsumable> _targetNonConsumable;
    int _currentCount = 0;
    std::optional<nlohmann::ordered_json> _buyActionProductInfo;
    bool buyable_ = false;
    bool initialised_ = false;
};

} // namespace game
