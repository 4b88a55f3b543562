#pragma once

#include "game/framework/ScreenBase.h"
#include "game/monetisation/shop/ShopCardRules.h"

#include "engine/core/Handle.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

// The shop screen: the consumable and the permanent tab, each a list of
// the master data's cards (rows cloned from the template's card), whose
// buy buttons take the shop's buy road; the cards follow every grant.
class Shop : public ScreenBase {
public:
    void Initialize() override;
    void Show() override;
    void BindFields(engine::FieldBinder& binder) override;
    // Refreshes the time-sale card's remaining time once a second.
    void OnFrame() override;

    void ShowTab(ShopCardRules::Tab tab);
    ShopCardRules::Tab ActiveTab() const { return activeTab_; }

private:
    struct Card {
        engine::Handle<engine::GameObject> object;
        nlohmann::ordered_json entry;
        int catalogueIndex = -1; // the product its button sells; -1 = a header
        ShopCardRules::CardKind kind = ShopCardRules::CardKind::Single;
    };

    void BuildList(ShopCardRules::Tab tab);
    void AddCard(engine::GameObject* content, const nlohmann::ordered_json& entry, int catalogueIndex,
                 ShopCardRules::CardKind kind, const std::string& name);
    void Refresh();
    void RefreshCard(Card& card);
    void Buy(const Card& card);
    void ApplyTab();
    void OnUnlocked();
    void ApplyAdsRemoved(bool removed);
    void OnBuyComplete();

    engine::Handle<engine::GameObject> _consumables, _permanents;
    engine::Handle<engine::GameObject> _transConsumableContents, _transPermanentContents;
    engine::Handle<engine::GameObject> _card;
    engine::Handle<engine::GameObject> _baseBtnConsumable, _baseBtnPermanent;
    engine::Handle<engine::Text> _txtConsumableTab, _txtPermanentTab;
    engine::Handle<engine::GameObject> _objTimeSaleBatch;
    ShopCardRules::Tab activeTab_ = ShopCardRules::Tab::Consumable;
    std::vector<Card> cards_;
    bool built_ = false;
    // The card whose grant is under way, and the counts it started from.
    int pending_ = -1;
    int candyBefore_ = 0;
    int hintsBefore_ = 0;
    float timeleft_ = 0.0f;
};

} // namespace game
