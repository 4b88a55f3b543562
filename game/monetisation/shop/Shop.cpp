/*
 * Runs the shop screen: two tabs, each a list of cards built from the "Shop" master data. Awake
 * registers the tab message, Initialize does the wiring once and builds both lists, and Show
 * refreshes the tab, the sale badge and the room for the banner. activeTab_ is the state behind
 * the tabs: the buttons and ShowTab set it, and ApplyTab carries it over to the panels, buttons
 * and labels. BuildList picks the entries to list and AddCards makes their cards. Completed
 * permanent purchases come back as a message to OnUnlocked.
 */
#include "game/monetisation/shop/Shop.h"

#include "game/monetisation/shop/ShopBuyFlow.h"
#include "game/monetisation/shop/ShopCardView.h"
#include "game/monetisation/shop/ShopCatalogue.h"
#include "game/monetisation/shop/ShopItemConsumableContent.h"
#include "game/monetisation/shop/ShopItemConsumableRow.h"
#include "game/monetisation/shop/ShopItemNonConsumableContent.h"
#include "game/monetisation/shop/ShopItemNonConsumableTimeSaleContent.h"

#include "game/backend/ZundManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/EnumNames.h"
#include "game/framework/JsonManager.h"
#include "game/framework/ScreenState.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/player/PlayerDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

#include <any>

namespace game {
namespace {

const engine::Color kDarkLabel = engine::Color::FromBytes(0x2d, 0x2d, 0x2d);

// The card's name in its list: the entry's member, a row its product's.
std::string CardName(const nlohmann::ordered_json& entry) {
    return entry.value("Enum", std::string("Card"));
}

} // namespace

void Shop::BindFields(engine::FieldBinder& binder) {
    ScreenBase::BindFields(binder);
    binder.Bind("_consumables", _consumables);
    binder.Bind("_permanents", _permanents);
    binder.Bind("_transConsumableContents", _transConsumableContents);
    binder.Bind("_transPermanentContents", _transPermanentContents);
    binder.Bind("_baseBtnConsumable", _baseBtnConsumable);
    binder.Bind("_baseBtnPermanent", _baseBtnPermanent);
    binder.Bind("_txtConsumableTab", _txtConsumableTab);
    binder.Bind("_txtPermanentTab", _txtPermanentTab);
    binder.Bind("_objTimeSaleBatch", _objTimeSaleBatch);
}

void Shop::Awake() {
    ScreenBase::Awake();
    // The time-sale offer may switch the tab before the screen was first shown.
    RegisterMessage(kShowTabMessage, [this](const std::any& tab) {
        // The pointer form of any_cast gives null for a payload of another type instead of
        // throwing. Only the int 1 selects the permanent tab; anything else falls back to the
        // consumables.
        const int* number = std::any_cast<int>(&tab);
        ShowTab(number && *number == 1 ? ShopCardRules::Tab::Permanent : ShopCardRules::Tab::Consumable);
    });
}

void Shop::Initialize() {
    ScreenBase::Initialize();
    // Running the rest twice would add the listeners and subscriptions a second time, so one tap
    // or purchase would be handled twice.
    if (built_) {
        return;
    }
    built_ = true;
    ShopCardView::Observe(*this, {ShopBuyFlow::kNonConsumableComplete});
    RegisterMessage(ShopBuyFlow::kNonConsumableComplete, [this] { OnUnlocked(); });
    // The lists end above the footer and, while ads show, the banner; set
    // from the flag's value each time, so a repeated value changes nothing.
    ApplyAdsRemoved(ZundManager::IsHaveNonConsumable(Zund::NonConsumable::AdDelete));
    // The property may be absent; the panels then follow the ad removal only through the ownership
    // checks in Show and OnUnlocked.
    if (std::optional<engine::IObservable<bool>> removed =
            GameServices::Get<IAdController>().IsAdDeleteProperty()) {
        removed->Subscribe(*this, [this](bool isRemoved) { ApplyAdsRemoved(isRemoved); });
    }
    auto bindTab = [this](engine::GameObject* object, ShopCardRules::Tab tab) {
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) {
            // Sets the tab and applies it without ShowTab's comparison. The handler keeps its own
            // copy of tab, as bindTab's parameter is gone by the time of the tap.
            button->OnClick().AddListener(*this, [this, tab] {
                activeTab_ = tab;
                ApplyTab();
            });
        }
    };
    bindTab(_baseBtnConsumable.Get(), ShopCardRules::Tab::Consumable);
    bindTab(_baseBtnPermanent.Get(), ShopCardRules::Tab::Permanent);
    // Both lists are built up front, so switching tabs only toggles the panels and never has to
    // load data.
    BuildList(ShopCardRules::Tab::Consumable);
    BuildList(ShopCardRules::Tab::Permanent);
}

void Shop::Show() {
    ScreenBase::Show();
    // Applied on every showing, whatever activeTab_ holds, so panels and buttons agree with it
    // even if no tab was ever tapped.
    ApplyTab();
    // The notice on the first visit, then the sale's offer when it may show here.
    CommonManager::ShowShopAttention([] {
        if (PlayerDialogs::CanShowTimeSaleDialog(ScreenState::Shop)) {
            PlayerDialogs::ShowTimeSaleDialog(ScreenState::Shop);
        }
    });
    // A sale can begin after the lists were built, which leaves the permanent list without its
    // card; the rebuild gives BuildList the chance to add it.
    if (PlayerManager::IsTimeSale()) {
        if (!HasTimeSaleCard()) {
            BuildList(ShopCardRules::Tab::Permanent);
        }
    }
    if (engine::GameObject* badge = _objTimeSaleBatch.Get()) {
        badge->SetActive(PlayerManager::IsTimeSale());
    }
    // Only ever takes the banner's room away. When the item isn't owned the panels keep the offset
    // they have.
    if (ZundManager::IsHaveNonConsumable(Zund::NonConsumable::AdDelete)) {
        ApplyAdsRemoved(true);
    }
}

void Shop::ShowTab(ShopCardRules::Tab tab) {
    if (tab != activeTab_) {
        activeTab_ = tab;
        ApplyTab();
    }
}

// Brings the screen in line with activeTab_: one panel on, the other off. The open tab's button
// can't be pressed and its label is white; the other button can be pressed and its label is dark.
// Running it again with the same tab changes nothing.
void Shop::ApplyTab() {
    const bool permanent = activeTab_ == ShopCardRules::Tab::Permanent;
    if (_permanents) {
        _permanents->SetActive(permanent);
    }
    if (_consumables) {
        _consumables->SetActive(!permanent);
    }
    auto tabState = [](engine::GameObject* object, engine::Text* label, bool active) {
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) {
            button->SetInteractable(!active);
        }
        if (label) {
            label->SetColor(active ? engine::Color::White() : kDarkLabel);
        }
    };
    tabState(_baseBtnConsumable.Get(), _txtConsumableTab.Get(), !permanent);
    tabState(_baseBtnPermanent.Get(), _txtPermanentTab.Get(), permanent);
}

bool Shop::HasTimeSaleCard() const {
    engine::GameObject* content = _transPermanentContents.Get();
    if (!content) {
        return false;
    }
    for (engine::GameObject* child : content->Children()) {
        // Cards that BuildList has marked for destruction can still be among the children.
        // Counting such a card would report a sale card that is about to vanish and hold back the
        // rebuild that should replace it.
        if (child->GetComponent<ShopItemNonConsumableTimeSaleContent>() && !child->IsDestroying()) {
            return true;
        }
    }
    return false;
}

// Empties one tab's list and fills it again from the master data, in the order of the entries
// there. It can be called at any time after the fields are bound; without the content object it
// does nothing.
void Shop::BuildList(ShopCardRules::Tab tab) {
    const bool permanent = tab == ShopCardRules::Tab::Permanent;
    engine::GameObject* content = permanent ? _transPermanentContents.Get() : _transConsumableContents.Get();
    if (!content) {
        return;
    }
    // The old cards go before the data is checked, so a load that fails leaves the tab empty
    // rather than showing outdated cards.
    for (engine::GameObject* child : content->Children()) {
        engine::Destroy(child);
    }
    const JsonManager::Tree infos = JsonManager::Load("Shop");
    const char* key = permanent ? "PermanentTab" : "ConsumableTab";
    // The order matters: the tree must exist before it is asked for the key, and the key must
    // exist before it is indexed.
    if (!infos || !infos->contains(key) || !(*infos)[key].is_array()) {
        engine::Log::Warning("Shop: the master data has no " + std::string(key));
        return;
    }
    // Read once, so all entries of one build are judged by the same sale state even if the sale
    // ends meanwhile.
    const bool sale = CommonManager::IsDuringTimeSale();
    for (const auto& entry : (*infos)[key]) {
        const ShopCardRules::CardKind kind = ShopCardRules::ListedAs(entry, tab, sale);
        if (kind != ShopCardRules::CardKind::None) {
            AddCards(content, entry, kind);
        }
    }
}

// Makes the card for one entry, of the type its kind asks for. An entry without catalogue ids is
// skipped with a warning, since its card would have nothing to sell; the other entries are still
// listed.
void Shop::AddCards(engine::GameObject* content, const nlohmann::ordered_json& entry,
                    ShopCardRules::CardKind kind) {
    if (ShopCardView::CatalogueIds(entry, "IAPCatalogIDs").empty()) {
        engine::Log::Warning("Shop: the entry " + CardName(entry) + " sells no product; left out");
        return;
    }
    switch (kind) {
    case ShopCardRules::CardKind::Multi: {
        // A bad item name leaves the card and its rows out.
        if (!EnumFromName<Zund::Item>(entry.value("Enum", std::string()))) {
            engine::Log::Warning("Shop: the entry's item \"" + entry.value("Enum", std::string()) +
                                 "\" is not an item; left out");
            return;
        }
        ShopItemConsumableContent* card = ShopItemConsumableContent::Create(entry, content);
        if (!card) {
            return;
        }
        card->GetGameObject()->SetName(CardName(entry));
        // Each row is named after its own product, so rows of one card can be told apart; a row
        // whose product isn't in the catalogue takes the card's name.
        for (const engine::Handle<ShopItemConsumableRow>& row : card->Rows()) {
            const std::optional<ShopProduct> product = ShopCatalogue::Current().Find(row->CatalogueIndex());
            row->GetGameObject()->SetName(product ? product->name : CardName(entry));
        }
        break;
    }
    case ShopCardRules::CardKind::TimeSale:
        // Keeps the copy's own name, by which the list's sale card is known.
        ShopItemNonConsumableTimeSaleContent::Create(entry, content);
        break;
    // Takes every remaining kind as a plain permanent card; None doesn't get here, because
    // BuildList filters it out.
    default:
        if (ShopItemNonConsumableContent* card = ShopItemNonConsumableContent::Create(entry, content)) {
            card->GetGameObject()->SetName(CardName(entry));
        }
        break;
    }
}

// Sets the lower edge of both list panels and keeps their left edge. With the banner the offset is
// 166 + 174 = 340, without it 166. The value is assigned, not added to the current one, so
// repeated calls can't make the panels drift.
void Shop::ApplyAdsRemoved(bool removed) {
    constexpr float kFooter = 166.0f;
    constexpr float kBanner = 174.0f;
    for (engine::GameObject* panel : {_consumables.Get(), _permanents.Get()}) {
        if (auto* rect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr) {
            rect->SetOffsetMin({rect->OffsetMin().x, removed ? kFooter : kFooter + kBanner});
        }
    }
}

void Shop::OnUnlocked() {
    // The message doesn't say which item was bought, so ownership is looked up here for each item
    // that changes the screen.
    if (ZundManager::IsHaveNonConsumable(Zund::NonConsumable::AdDelete)) {
        ApplyAdsRemoved(true);
    }
    if (ZundManager::IsHaveNonConsumable(Zund::NonConsumable::TimeSaleLimitedBox) && !HasTimeSaleCard()) {
        BuildList(ShopCardRules::Tab::Permanent);
    }
    // Runs after every such purchase, because the sale state the badge shows may have changed with
    // it.
    if (engine::GameObject* badge = _objTimeSaleBatch.Get()) {
        badge->SetActive(PlayerManager::IsTimeSale());
    }
    // After the ad removal the banner goes and the flag rises.
    GameServices::Get<IAdController>().ApplyBanner();
}

} // namespace game
