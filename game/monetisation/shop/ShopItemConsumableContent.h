#pragma once

#include "game/backend/Zund.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class ShopItemConsumableRow;

// The header card of an item sold in several sizes: its picture, texts and
// the player's count of it; the rows of the sizes follow it in the list.
class ShopItemConsumableContent : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Shop/ShopItemConsumableContent";

    // The card under parent, then one row per "IAPCatalogIDs" element right
    // after it in the same list.
    static ShopItemConsumableContent* Create(const nlohmann::ordered_json& info, engine::GameObject* parent);

    void Init(const nlohmann::ordered_json& info, engine::GameObject* list);
    Zund::Item TargetItem() const { return _targetZundItem; }
    const std::vector<engine::Handle<ShopItemConsumableRow>>& Rows() const { return rows_; }

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;

private:
    void ShowHaveCount();

    engine::Handle<engine::Text> _txtHeaderTitle, _txtTitle, _txtDescription, _txtHaveCount;
    engine::Handle<engine::Image> _imgProduct;
    Zund::Item _targetZundItem = Zund::Item::None;
    std::vector<engine::Handle<ShopItemConsumableRow>> rows_;
};

} // namespace game
