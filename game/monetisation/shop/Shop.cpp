#include "game/monetisation/shop/Shop.h"

#include "game/monetisation/shop/ShopBuyFlow.h"
#include "game/monetisation/shop/ShopCatalogue.h"
#include "game/monetisation/shop/ShopCompletionDialog.h"
#include "game/monetisation/shop/ShopPriceText.h"

#include "game/backend/ZundManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/EnumNames.h"
#include "game/framework/JsonManager.h"
#include "game/framework/NotificationCenter.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/gameplay/PlayerManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/NumberFormat.h"

#include <algorithm>
#include <any>

namespace game {
namespace {

constexpr const char* kOwned = "已獲得";
const engine::Color kOwnedColor = engine::Color::FromBytes(0xDE, 0xD1, 0xD3);
const engine::Color kDarkLabel = engine::Color::FromBytes(0x2d, 0x2d, 0x2d);

void SetText(engine::GameObject* card, const char* child, const std::string& text) {
    if (engine::GameObject* object = card->Find(child)) {
        if (auto* label = object->GetComponent<engine::Text>()) {
            label->SetText(text);
        }
    }
}

// The price button: tappable with the price, or the owned mark.
void SetButton(engine::GameObject* card, bool on, const std::string& price) {
    engine::GameObject* button = card->Find("BtnBuy");
    if (!button) {
        return;
    }
    button->SetActive(true);
    if (auto* b = button->GetComponent<engine::Button>()) {
        b->SetInteractable(on);
    }
    if (engine::GameObject* label = button->Find("Price")) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            text->SetText(on ? price : kOwned);
            text->SetColor(on ? engine::Color::White() : kOwnedColor);
        }
    }
}

std::vector<int> Ids(const nlohmann::ordered_json& entry, const char* key) {
    std::vector<int> ids;
    if (entry.contains(key) && entry[key].is_array()) {
        for (const auto& id : entry[key]) {
            if (id.is_number_integer()) {
                ids.push_back(id.get<int>());
            }
        }
    }
    return ids;
}

} // namespace

void Shop::BindFields(engine::FieldBinder& binder) {
    ScreenBase::BindFields(binder);
    binder.Bind("_consumables", _consumables);
    binder.Bind("_permanents", _permanents);
    binder.Bind("_transConsumableContents", _transConsumableContents);
    binder.Bind("_transPermanentContents", _transPermanentContents);
    binder.Bind("_card", _card);
    binder.Bind("_baseBtnConsumable", _baseBtnConsumable);
    binder.Bind("_baseBtnPermanent", _baseBtnPermanent);
    binder.Bind("_txtConsumableTab", _txtConsumableTab);
    binder.Bind("_txtPermanentTab", _txtPermanentTab);
    binder.Bind("_objTimeSaleBatch", _objTimeSaleBatch);
}

void Shop::Initialize() {
    ScreenBase::Initialize();
    if (built_) {
        return;
    }
    built_ = true;
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const char* name : {ShopBuyFlow::kNonConsumableComplete, ShopBuyFlow::kBuyComplete}) {
        center->AddObserver(this, name);
    }
    RegisterMessage(ShopBuyFlow::kNonConsumableComplete, [this](const std::any&) { OnUnlocked(); });
    // The lists end above the footer and, while ads show, the banner; set
    // from the flag's value each time, so a repeated value changes nothing.
    ApplyAdsRemoved(ZundManager::IsHaveNonConsumable(Zund::NonConsumable::AdDelete));
    if (std::optional<engine::IObservable<bool>> removed =
            GameServices::Get<IAdController>().IsAdDeleteProperty()) {
        removed->Subscribe(*this, [this](bool isRemoved) { ApplyAdsRemoved(isRemoved); });
    }
    RegisterMessage(ShopBuyFlow::kBuyComplete, [this](const std::any&) { OnBuyComplete(); });
    if (engine::GameObject* source = _card.Get()) {
        source->SetActive(false);
    }
    auto bindTab = [this](engine::GameObject* object, ShopCardRules::Tab tab) {
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) {
            button->OnClick().AddListener(*this, [this, tab] { ShowTab(tab); });
        }
    };
    bindTab(_baseBtnConsumable.Get(), ShopCardRules::Tab::Consumable);
    bindTab(_baseBtnPermanent.Get(), ShopCardRules::Tab::Permanent);
    BuildList(ShopCardRules::Tab::Consumable);
    BuildList(ShopCardRules::Tab::Permanent);
}

void Shop::Show() {
    ScreenBase::Show();
    ApplyTab();
    // The shop's notice on the first visit only.
    CommonManager::ShowShopAttention(nullptr);
    if (PlayerManager::IsTimeSale()) {
        const bool hasSaleCard = std::any_of(cards_.begin(), cards_.end(), [](const Card& c) {
            return c.kind == ShopCardRules::CardKind::TimeSale;
        });
        if (!hasSaleCard) {
            BuildList(ShopCardRules::Tab::Permanent);
        }
    }
    if (engine::GameObject* badge = _objTimeSaleBatch.Get()) {
        badge->SetActive(PlayerManager::IsTimeSale());
    }
    Refresh();
}

void Shop::OnFrame() {
    ScreenBase::OnFrame();
    timeleft_ -= engine::Time::Current().deltaTime;
    if (timeleft_ > 0.0f) {
        return;
    }
    timeleft_ = 1.0f;
    for (Card& card : cards_) {
        if (card.kind == ShopCardRules::CardKind::TimeSale) {
            RefreshCard(card);
        }
    }
}

void Shop::ShowTab(ShopCardRules::Tab tab) {
    if (tab != activeTab_) {
        activeTab_ = tab;
        ApplyTab();
    }
}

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

void Shop::BuildList(ShopCardRules::Tab tab) {
    const bool permanent = tab == ShopCardRules::Tab::Permanent;
    engine::GameObject* content = permanent ? _transPermanentContents.Get() : _transConsumableContents.Get();
    if (!content) {
        return;
    }
    std::erase_if(cards_, [content](const Card& card) {
        if (card.object && card.object->Parent() == content) {
            engine::Destroy(card.object.Get());
            return true;
        }
        return !card.object;
    });
    const JsonManager::Tree infos = JsonManager::Load("Shop");
    const char* key = permanent ? "PermanentTab" : "ConsumableTab";
    if (!infos || !infos->contains(key) || !(*infos)[key].is_array()) {
        engine::Log::Warning("Shop: the master data has no " + std::string(key));
        return;
    }
    const bool sale = CommonManager::IsDuringTimeSale();
    int n = 0;
    for (const auto& entry : (*infos)[key]) {
        const ShopCardRules::CardKind kind = ShopCardRules::ListedAs(entry, tab, sale);
        const std::vector<int> ids = Ids(entry, "IAPCatalogIDs");
        const std::string name = std::string(permanent ? "Permanent" : "Consumable") + std::to_string(n++);
        if (kind == ShopCardRules::CardKind::None || ids.empty()) {
            continue;
        }
        if (kind == ShopCardRules::CardKind::Multi) {
            // A bad item name leaves the card and its rows out.
            if (!EnumFromName<Zund::Item>(entry.value("Enum", std::string()))) {
                engine::Log::Warning("Shop: the entry's item \"" + entry.value("Enum", std::string()) +
                                     "\" is not an item; left out");
                continue;
            }
            AddCard(content, entry, -1, kind, name);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                AddCard(content, entry, ids[i], kind, name + "Row" + std::to_string(i));
            }
        } else {
            AddCard(content, entry, ids[0], kind, name);
        }
    }
}

void Shop::AddCard(engine::GameObject* content, const nlohmann::ordered_json& entry, int catalogueIndex,
                   ShopCardRules::CardKind kind, const std::string& name) {
    engine::GameObject* source = _card.Get();
    engine::GameObject* object = source ? engine::Templates::Clone(*source, content) : nullptr;
    if (!object) {
        return;
    }
    object->SetName(name);
    object->SetActive(true);
    cards_.push_back({engine::Handle<engine::GameObject>(object), entry, catalogueIndex, kind});
    const std::size_t index = cards_.size() - 1;
    if (engine::GameObject* button = object->Find("BtnBuy")) {
        if (auto* b = button->GetComponent<engine::Button>()) {
            b->OnClick().AddListener(*this, [this, index] {
                if (index < cards_.size()) {
                    Buy(cards_[index]);
                }
            });
        }
    }
    RefreshCard(cards_.back());
}

void Shop::Refresh() {
    for (Card& card : cards_) {
        RefreshCard(card);
    }
}

void Shop::RefreshCard(Card& card) {
    engine::GameObject* object = card.object.Get();
    if (!object) {
        return;
    }
    const nlohmann::ordered_json& e = card.entry;
    const std::string title = e.value("Title", std::string());
    const std::string description = e.value("Description", std::string());
    const std::string target = e.value("Enum", std::string());
    int catalogueIndex = card.catalogueIndex;
    bool on = true;
    std::string text = description;
    std::string heading = title;
    if (card.kind == ShopCardRules::CardKind::Multi) {
        const Zund::Item item = EnumFromName<Zund::Item>(target).value_or(Zund::Item::None);
        if (catalogueIndex < 0) {
            const int have = ZundManager::Instance()->GetItemCount(item);
            SetText(object, "Title", title);
            SetText(object, "Description",
                    description + "\n持有：" +
                        engine::NumberFormat::Format(static_cast<std::int64_t>(have), "#,0"));
            if (engine::GameObject* button = object->Find("BtnBuy")) {
                button->SetActive(false);
            }
            return;
        }
        const std::optional<ShopProduct> product = ShopCatalogue::Current().Find(catalogueIndex);
        heading = engine::Format(e.value("RowTitleFormat", std::string("{0}")),
                                 product ? product->ItemCount(item) : 0);
        text.clear();
    } else if (target == "BeginnerSet") {
        on = !ZundManager::IsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce::BeginnerSet);
    } else if (target == "HeartLimitUp") {
        const ShopCardRules::HeartLimitState state = ShopCardRules::HeartLimit();
        const std::vector<int> ids = Ids(e, "IAPCatalogIDs");
        catalogueIndex = ids.at(std::min<std::size_t>(state.catalogueElement, ids.size() - 1));
        card.catalogueIndex = catalogueIndex;
        on = state.buttonOn;
        text = engine::Format(description, state.owned, 2 - state.owned);
    } else if (target == "AdDelete") {
        on = !ZundManager::IsHaveNonConsumable(Zund::NonConsumable::AdDelete);
    } else if (target == "TimeSaleLimitedBox") {
        on = ShopCardRules::TimeSaleBoxOn();
        heading = engine::Format(title, CommonManager::GetTimeSaleEndDateTime().ToString("MM/dd HH:mm:ss"));
        const int left = static_cast<int>(std::clamp<std::int64_t>(
            CommonManager::GetTimeSaleEndDateTime().SecondsSince(DateTimeServer::GetNowTime()), 0, 1 << 30));
        const std::optional<ShopProduct> box = ShopCatalogue::Current().Find(catalogueIndex);
        const double parts = ShopCatalogue::Current().PriceSum(Ids(e, "BoxProductIAPCatalogIDs"));
        text = description + "\n" + ShopCardRules::RemainingTime(left);
        if (box && parts > 0) {
            text += "　單買：" + ShopPriceText::SamePrice(box->priceText, parts);
        }
    }
    const std::optional<ShopProduct> product = ShopCatalogue::Current().Find(catalogueIndex);
    SetText(object, "Title", heading);
    SetText(object, "Description", text);
    SetButton(object, on && product.has_value(), product ? product->priceText : "");
}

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
    Refresh();
    // After the ad removal the banner goes and the flag rises.
    GameServices::Get<IAdController>().ApplyBanner();
    if (ZundManager::IsHaveNonConsumable(Zund::NonConsumable::AdDelete)) {
        ApplyAdsRemoved(true);
    }
    if (pending_ < 0 || pending_ >= static_cast<int>(cards_.size())) {
        return;
    }
    const std::string target = cards_[static_cast<std::size_t>(pending_)].entry.value("Enum", std::string());
    if (target == "HeartLimitUp" || target == "TimeSaleLimitedBox") {
        ShopCompletionDialog::HeartLimitUp();
        pending_ = -1;
    } else if (target == "AdDelete") {
        ShopCompletionDialog::AdDelete();
        pending_ = -1;
    }
}

void Shop::OnBuyComplete() {
    Refresh();
    if (pending_ < 0 || pending_ >= static_cast<int>(cards_.size())) {
        pending_ = -1;
        return;
    }
    const Card& card = cards_[static_cast<std::size_t>(pending_)];
    pending_ = -1;
    ZundManager* zund = ZundManager::Instance();
    const int candy = zund->GetItemCount(Zund::Item::Candy);
    const int hints = zund->GetItemCount(Zund::Item::HintGlasses);
    if (card.kind == ShopCardRules::CardKind::Multi) {
        const bool isCandy = card.entry.value("Enum", std::string()) == "Candy";
        const engine::GameObject* object = card.object.Get();
        const engine::GameObject* title = object ? object->Find("Title") : nullptr;
        const auto* text = title ? title->GetComponent<engine::Text>() : nullptr;
        ShopCompletionDialog::Consumables(text ? text->GetText() : "", isCandy ? candyBefore_ : hintsBefore_,
                                          isCandy ? candy : hints);
    } else if (card.entry.value("Enum", std::string()) == "BeginnerSet") {
        ShopCompletionDialog::BeginnerSet(candyBefore_, candy, hintsBefore_, hints);
    }
}

void Shop::Buy(const Card& card) {
    ShopBuyFlow::Request request;
    request.catalogueIndex = card.catalogueIndex;
    const int index = static_cast<int>(&card - cards_.data());
    // The store may answer after the screen is gone.
    engine::Handle<Shop> self(this);
    request.onPending = [self, index] {
        if (Shop* shop = self.Get()) {
            shop->pending_ = index;
            shop->candyBefore_ = ZundManager::Instance()->GetItemCount(Zund::Item::Candy);
            shop->hintsBefore_ = ZundManager::Instance()->GetItemCount(Zund::Item::HintGlasses);
        }
    };
    request.saleOnly = card.entry.value("TimeSaleLimited", false);
    const ShopBuyFlow::Start start = ShopBuyFlow::Buy(request);
    if (start == ShopBuyFlow::Start::SaleEnded && card.object) {
        // A card whose sale ended leaves the list.
        engine::Destroy(card.object.Get());
    }
}

} // namespace game
