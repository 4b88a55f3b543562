#pragma once

#include "game/framework/ScreenBase.h"
#include "game/monetisation/shop/ShopCardRules.h"

#include "engine/core/Handle.h"

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

// The shop screen: the consumable and the permanent tab, each a list of the
// master data's cards (Prefabs/Shop/), which take the shop's buy road and
// follow every grant themselves. The screen keeps the lists, the tabs, the
// time-sale badge and the room left for the banner.
class Shop : public ScreenBase {
public:
    // The message that switches the tab from outside (the time-sale offer):
    // its argument is the tab's number, consumable 0 and permanent 1.
    static constexpr const char* kShowTabMessage = "ShowTab";
    static constexpr const char* kTimeSaleCardName = "ShopItemNonConsumableTimeSaleContent(Clone)";

    void Initialize() override;
    void Show() override;
    void BindFields(engine::FieldBinder& binder) override;

    void ShowTab(ShopCardRules::Tab tab);
    ShopCardRules::Tab ActiveTab() const { return activeTab_; }

protected:
    void Awake() override;

private:
    void BuildList(ShopCardRules::Tab tab);
    void AddCards(engine::GameObject* content, const nlohmann::ordered_json& entry,
                  ShopCardRules::CardKind kind);
    bool HasTimeSaleCard() const;
    void ApplyTab();
    void OnUnlocked();
    void ApplyAdsRemoved(bool removed);

    engine::Handle<engine::GameObject> _consumables, _permanents;
    engine::Handle<engine::GameObject> _transConsumableContents, _transPermanentContents;
    engine::Handle<engine::GameObject> _baseBtnConsumable, _baseBtnPermanent;
    engine::Handle<engine::Text> _txtConsumableTab, _txtPermanentTab;
    engine::Handle<engine::GameObject> _objTimeSaleBatch;
    ShopCardRules::Tab activeTab_ = ShopCardRules::Tab::Consumable;
    bool built_ = false;
};

} // namespace game
