#pragma once

#include "game/backend/Zund.h"
#include "game/monetisation/shop/ShopProduct.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/util/DateTime.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class BaseButton;

// The card of the time sale's box: the sale end in its title, the time
// left (refreshed once a second), the price of its parts bought one by one,
// the price or the owned mark, and the box's completion dialog. A tap after
// the sale ended removes the card.
class ShopItemNonConsumableTimeSaleContent : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Shop/ShopItemNonConsumableTimeSaleContent";

    static ShopItemNonConsumableTimeSaleContent* Create(const nlohmann::ordered_json& info,
                                                        engine::GameObject* parent);

    void Init(const nlohmann::ordered_json& info);
    void ApplyButtonState();
    // Redraws the time left from the game clock.
    void RefreshRemainingTime();
    int CatalogueIndex() const;
    bool IsBuyable() const { return buyable_; }

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Buy();
    void OnNonConsumableComplete();

    engine::Handle<engine::Text> _txtHeaderTitle, _txtDescription, _txtPrice, _txtSamePrice, _txtHaved,
        _txtRemainingTime;
    engine::Handle<engine::Image> _imgProduct, _imgPop;
    engine::Handle<BaseButton> _baseBtnBuy;
    nlohmann::ordered_json _info;
    std::optional<ShopProduct> _productInfo;
    std::optional<Zund::NonConsumable> _targetNonConsumable;
    std::optional<nlohmann::ordered_json> _buyActionProductInfo;
    engine::DateTime _timeSaleEnd;
    float timeleft = 0.0f;
    bool buyable_ = false;
    bool initialised_ = false;
};

} // namespace game
