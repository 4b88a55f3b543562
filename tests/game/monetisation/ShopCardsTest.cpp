/*
 * Builds the shop's cards from their templates and taps their buy buttons, so that card, purchase
 * flow, backend and completion dialog are tested together. SetUp prepares content, components,
 * fakes and two canvases, then loads a user with a game record. A test creates its card in the
 * list canvas, taps through Tap, and reads the outcome from the card's texts and from the dialogs
 * under the dialog canvas. The second fixture adds a running time sale for the box card.
 */
#include "game/monetisation/MonetisationModule.h"
#include "game/monetisation/shop/ShopBuyFlow.h"
#include "game/monetisation/shop/ShopItemConsumableContent.h"
#include "game/monetisation/shop/ShopItemConsumableRow.h"
#include "game/monetisation/shop/ShopItemNonConsumableContent.h"
#include "game/monetisation/shop/ShopItemNonConsumableTimeSaleContent.h"

#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"
#include "game/gameplay/PlayerManager.h"

#include "platform/Services.h"

#include "tests/game/backend/BackendFixture.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <cstdlib>

namespace game::test {
namespace {

using ojson = nlohmann::ordered_json;

// A variable that is set but empty counts as unset. Otherwise "/content" would be looked up from
// the root of the disk.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : ".";
}

// The shop's cards made from their templates over a backend with a game
// record, buying through the recording store, with the dialogs they open.
class ShopCardsTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // Both the source and the build tree supply content. The directories are set before the
        // caches are cleared, so whatever loads next comes from here and not from an earlier test.
        engine::AppPaths::SetContentDirs(
            {Env("GAME_SOURCE_DIR") + "/content", Env("GAME_BINARY_DIR") + "/content"});
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
        engine::UISystem::Install();
        // Exactly half of the 1080 by 1920 reference that MakeCanvas uses, so both axes give the
        // same scale of 0.5. The size must be known before the canvases are fitted.
        engine::UISystem::SetScreenSize(540, 960);
        // Component types are registered before any card or dialog is made from a template.
        DialogComponents::RegisterAll();
        MonetisationModule::RegisterComponents();
        // Empty players keep buttons and dialogs silent; TearDown takes them out again.
        BaseButton::SetSoundPlayer([](const std::string&) {});
        DialogManager::SetSoundPlayer([](const std::string&) {});
        fakes_ = platform::Services::InstallFakes();
        engine::Settings::Current().Set("/shop/products", Catalogue());
        ShopBuyFlow::SetBusyOverlay({[] {}, [] {}});
        // The tag marks this canvas as the place for dialogs, and Dialogs() looks only among its
        // children. Cards go to the other canvas and so never mix with them.
        canvas_ = MakeCanvas("DialogCanvas", DialogManager::DialogCanvasTag);
        list_ = MakeCanvas("List", "");
        LoadedUser();
        // The record is loaded here because a purchase without one is refused, and the cards'
        // counts come from it too.
        client_->LoadGameInfo(nullptr, false);
        ASSERT_TRUE(PumpIdle());
        ASSERT_TRUE(client_->HasGame());
    }
    void TearDown() override {
        // The overlay, the sound players and the fake services are global, so they are put back
        // before the base fixture closes down.
        ShopBuyFlow::ResetBusyOverlay();
        BaseButton::SetSoundPlayer(nullptr);
        DialogManager::SetSoundPlayer(nullptr);
        platform::Services::Reset();
        engine::Templates::ClearCache();
        BackendTest::TearDown();
    }

    static engine::GameObject* MakeCanvas(const char* name, const char* tag) {
        engine::GameObject* object = engine::GameObject::Create(name);
        // An empty string means no tag, as for the list canvas.
        if (*tag) {
            object->SetTag(tag);
        }
        object->AddComponent<engine::RectTransform>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        auto* c = object->AddComponent<engine::Canvas>();
        // Fitting comes last, once the scaler has its mode and its reference size.
        engine::UISystem::FitRootCanvas(*c);
        return object;
    }

    // The cards' IAPCatalogIDs are positions in this list: 0 is the beginner set, 1 and 2 the
    // heart upgrades, 3 the ad removal, 4 and 5 the candies, 6 the box. Changing the order means
    // changing the entries in the tests as well.
    static json Catalogue() {
        return json::parse(R"([
            {"name": "BeginnerSet", "productId": "beginner", "kind": "Consumable", "beginnerSet": true,
             "items": {"Candy": 3, "HintGlasses": 3}, "priceText": "NT$30", "price": 30, "currency": "TWD"},
            {"name": "HeartLimitUp01", "productId": "heart1", "kind": "NonConsumable",
             "unlocks": ["HeartLimitUp"], "priceText": "NT$150", "price": 150, "currency": "TWD"},
            {"name": "HeartLimitUp02", "productId": "heart2", "kind": "NonConsumable",
             "unlocks": ["HeartLimitUp2"], "priceText": "NT$150", "price": 150, "currency": "TWD"},
            {"name": "AdDelete", "productId": "noads", "kind": "NonConsumable",
             "unlocks": ["AdDelete"], "priceText": "NT$290", "price": 290, "currency": "TWD"},
            {"name": "Candy004", "productId": "candy4", "kind": "Consumable", "items": {"Candy": 4},
             "priceText": "NT$30", "price": 30, "currency": "TWD"},
            {"name": "Candy010", "productId": "candy10", "kind": "Consumable", "items": {"Candy": 10},
             "priceText": "NT$60", "price": 60, "currency": "TWD"},
            {"name": "TimeSaleLimitedBox", "productId": "box", "kind": "NonConsumable",
             "items": {"Candy": 10, "HintGlasses": 5}, "unlocks": ["TimeSaleLimitedBox"],
             "priceText": "NT$150", "price": 150, "currency": "TWD"}
        ])");
    }
    // Card entries are parsed as ordered JSON, which keeps the keys as written, while the product
    // list above uses the fixture's own json type.
    static ojson Entry(const char* text) { return ojson::parse(text); }

    // Taps the buy button and lets the status check and the grant finish.
    void Tap(BaseButton* button) {
        // A card without a buy button fails the test here instead of crashing on the call below.
        ASSERT_NE(button, nullptr);
        button->Tap();
        ASSERT_TRUE(PumpIdle());
        StepSeconds(0.1);
    }
    std::vector<CustomDialogManager*> Dialogs() const {
        std::vector<CustomDialogManager*> dialogs;
        for (engine::GameObject* child : canvas_->Children()) {
            // A dialog that is closing can still hang under the canvas for a while, so objects
            // being destroyed are not counted as open.
            if (auto* d = child->GetComponentInChildren<CustomDialogManager>(); d && !child->IsDestroying()) {
                dialogs.push_back(d);
            }
        }
        return dialogs;
    }
    // Removes the dialogs at once, without their closing steps, so that the next purchase can
    // again expect exactly one.
    void CloseDialogs() {
        for (engine::GameObject* child : canvas_->Children()) {
            engine::DestroyImmediate(child);
        }
    }
    static std::string TextAt(CustomDialogManager* dialog, int index) {
        engine::Text* text = dialog ? dialog->GetText(index) : nullptr;
        return text ? text->GetText() : "<none>";
    }
    static BaseButton* BuyButton(engine::Component* card) {
        engine::GameObject* button = card->GetGameObject()->Find("BtnBuy");
        return button ? button->GetComponent<BaseButton>() : nullptr;
    }
    static std::string Price(engine::Component* card) {
        engine::GameObject* price = card->GetGameObject()->Find("BtnBuy/Price");
        return price ? price->GetComponent<engine::Text>()->GetText() : "<none>";
    }

    platform::FakeServices fakes_;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* list_ = nullptr;
};

TEST_F(ShopCardsTest, OnlyTheRowThatBoughtShowsItsCountsAndEveryRowFollows) {
    ShopItemConsumableContent* card = ShopItemConsumableContent::Create(
        Entry(R"({"Enum": "Candy", "Title": "糖果", "Description": "全面回復", "FileName": "item_candy",
                  "IAPCatalogIDs": [4, 5], "RowTitleFormat": "糖果×{0}"})"),
        list_);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->Rows().size(), 2u);
    // Rows come in the order of IAPCatalogIDs, so the first is product 4 with four candies and the
    // second product 5 with ten.
    ShopItemConsumableRow* small = card->Rows()[0].Get();
    ShopItemConsumableRow* large = card->Rows()[1].Get();
    // The rows follow the card in its list.
    EXPECT_EQ(small->GetGameObject()->SiblingIndex(), card->GetGameObject()->SiblingIndex() + 1);
    EXPECT_EQ(large->AddCount(), 10);
    EXPECT_EQ(large->TxtPrice()->GetText(), "NT$60");
    const int before = client_->GetItemCount(Zund::Item::Candy);

    // Buys from the second row on purpose: the title, the added count and the product id must come
    // from that row and not from the first.
    Tap(large->BaseBtnBuy());

    ASSERT_EQ(fakes_.store->Calls().size(), 1u);
    EXPECT_EQ(fakes_.store->Calls()[0].productId, "candy10");
    const std::vector<CustomDialogManager*> dialogs = Dialogs();
    // Both rows sell the same item and are there when the purchase completes, but only the one
    // that was tapped may answer with a dialog.
    ASSERT_EQ(dialogs.size(), 1u) << "only the buying row opens its dialog";
    EXPECT_EQ(dialogs[0]->TxtTitle()->GetText(), "已購買「糖果×10」");
    EXPECT_EQ(TextAt(dialogs[0], 1), "持有：" + std::to_string(before));
    EXPECT_EQ(TextAt(dialogs[0], 2), "→ " + std::to_string(before + 10));
    EXPECT_EQ(card->GetGameObject()->Find("Have/Count")->GetComponent<engine::Text>()->GetText(),
              std::to_string(before + 10));

    // The other row remembered the new count: its own buy starts from it.
    CloseDialogs();
    // The small row was not tapped before, yet its dialog must start from before + 10 and end at
    // before + 14. A count kept from its creation would show the old number.
    Tap(small->BaseBtnBuy());
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(TextAt(Dialogs()[0], 1), "持有：" + std::to_string(before + 10));
    EXPECT_EQ(TextAt(Dialogs()[0], 2), "→ " + std::to_string(before + 14));
}

TEST_F(ShopCardsTest, RowWithABadItemIsLeftOut) {
    // Product 4 is valid, so it is the item name Gold that rules the row out. The empty list below
    // shows that no half-made object stays behind.
    EXPECT_EQ(ShopItemConsumableRow::Create(Entry(R"({"Enum": "Gold", "IAPCatalogIDs": [4]})"), 4, list_),
              nullptr);
    EXPECT_TRUE(list_->Children().empty());
}

TEST_F(ShopCardsTest, HeartLimitCardSellsTheFirstThenTheSecondUpgradeAndRefillsTheHearts) {
    ShopItemNonConsumableContent* card = ShopItemNonConsumableContent::Create(
        Entry(R"({"Enum": "HeartLimitUp", "PurchaseType": "ZundNonConsumable", "Title": "體力上限提升",
                  "Description": "已購買：{0}次／還能購買：{1}次", "FileName": "item_lifeup",
                  "IAPCatalogIDs": [1, 2]})"),
        list_);
    ASSERT_NE(card, nullptr);
    // One card sells two products in turn: it points to product 1 until that is owned, then moves
    // on to 2.
    EXPECT_EQ(card->CatalogueIndex(), 1);
    EXPECT_EQ(Price(card), "NT$150");

    Tap(BuyButton(card));
    ASSERT_EQ(Dialogs().size(), 1u);
    // The dialog opens after the unlock is stored, so one owned upgrade reads as 8 to 12.
    EXPECT_EQ(TextAt(Dialogs()[0], 1), "8");
    EXPECT_EQ(TextAt(Dialogs()[0], 2), "→ 12");
    EXPECT_EQ(PlayerManager::HeartCount(), 12);
    EXPECT_EQ(card->CatalogueIndex(), 2);
    // Needed for the count of one below, since the first dialog would otherwise still be open.
    CloseDialogs();

    // The hearts are lowered so that a refill can be told from an addition: adding four to 1 would
    // give 5, while filling up to the new limit gives 16.
    PlayerManager::SaveHeartCount(1);
    Tap(BuyButton(card));
    ASSERT_EQ(fakes_.store->Calls().size(), 2u);
    EXPECT_EQ(fakes_.store->Calls()[1].productId, "heart2");
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(TextAt(Dialogs()[0], 1), "12");
    EXPECT_EQ(TextAt(Dialogs()[0], 2), "→ 16");
    EXPECT_EQ(TextAt(Dialogs()[0], 3), "還能購買：0次");
    EXPECT_EQ(PlayerManager::HeartCount(), 16);
    // Both owned: the owned mark, and nothing more to buy.
    EXPECT_EQ(Price(card), "已獲得");
    EXPECT_FALSE(card->IsBuyable());
}

TEST_F(ShopCardsTest, BeginnerSetShowsBothItemsAndIsOwnedOnce) {
    // The product is a Consumable in the list, but the card's PurchaseType limits it to one
    // purchase, hence the owned mark at the end.
    ShopItemNonConsumableContent* card = ShopItemNonConsumableContent::Create(
        Entry(R"({"Enum": "BeginnerSet", "PurchaseType": "ZundPurchaseOnlyOnce", "Title": "新手組合",
                  "Description": "", "FileName": "shop_beginner", "IAPCatalogIDs": [0]})"),
        list_);
    ASSERT_NE(card, nullptr);
    const int candy = client_->GetItemCount(Zund::Item::Candy);
    const int hints = client_->GetItemCount(Zund::Item::HintGlasses);
    Tap(BuyButton(card));
    ASSERT_EQ(Dialogs().size(), 1u);
    // The texts come in pairs, the old count and then the new, first for candy and then for the
    // glasses. Each item grows by the three in the product list.
    EXPECT_EQ(TextAt(Dialogs()[0], 0), "糖果：" + std::to_string(candy));
    EXPECT_EQ(TextAt(Dialogs()[0], 1), "→ " + std::to_string(candy + 3));
    EXPECT_EQ(TextAt(Dialogs()[0], 2), "提示眼鏡：" + std::to_string(hints));
    EXPECT_EQ(TextAt(Dialogs()[0], 3), "→ " + std::to_string(hints + 3));
    EXPECT_EQ(Price(card), "已獲得");
}

TEST_F(ShopCardsTest, AdRemovalOpensItsNoticeOnceAndTurnsTheButtonOff) {
    ShopItemNonConsumableContent* card = ShopItemNonConsumableContent::Create(
        Entry(R"({"Enum": "AdDelete", "PurchaseType": "ZundNonConsumable", "Title": "移除廣告",
                  "Description": "", "FileName": "shop_addelete", "IAPCatalogIDs": [3]})"),
        list_);
    ASSERT_NE(card, nullptr);
    Tap(BuyButton(card));
    // Such a purchase sends two notifications, one for the unlock and one for the completion.
    // Opening the dialog on both would give two here.
    ASSERT_EQ(Dialogs().size(), 1u) << "the unlock's notice, and none again on the grant's end";
    EXPECT_EQ(Dialogs()[0]->DialogName(), Dialog::Name::ShopPurcahsedAdDelete);
    EXPECT_EQ(Price(card), "已獲得");
}

class ShopTimeSaleCardTest : public ShopCardsTest {
protected:
    ShopItemNonConsumableTimeSaleContent* MakeCard() {
        // The sale is started before the card is made, so that the card is created during a
        // running sale.
        CommonManager::SetTimeSaleEndHour(48, Constant::TimeSaleType::PrologueFinish);
        return ShopItemNonConsumableTimeSaleContent::Create(
            Entry(R"({"PrefabName": "ShopItemTimeSale", "TimeSaleLimited": true, "Enum": "TimeSaleLimitedBox",
                      "PurchaseType": "ZundNonConsumable", "Title": "限時特惠　{0}結束", "Description": "組合",
                      "FileName": "shop_timesale", "IAPCatalogIDs": [6], "BoxProductIAPCatalogIDs": [5, 1]})"),
            list_);
    }
    static std::string TextOf(engine::Component* card, const char* path) {
        engine::GameObject* object = card->GetGameObject()->Find(path);
        return object ? object->GetComponent<engine::Text>()->GetText() : "<none>";
    }
};

TEST_F(ShopTimeSaleCardTest, BoxShowsItsItemsAndTheNewMaximumAndIsOwnedAfter) {
    ShopItemNonConsumableTimeSaleContent* card = MakeCard();
    ASSERT_NE(card, nullptr);
    // The sum of the products in BoxProductIAPCatalogIDs: NT$60 for product 5 and NT$150 for
    // product 1, against NT$150 for the box.
    EXPECT_EQ(TextOf(card, "SamePrice"), "NT$210");
    StepSeconds(0.1);
    EXPECT_EQ(TextOf(card, "Remaining/Text"), "剩下48小時");
    // Counts are read before the tap, because the dialog has to show both the old and the new
    // number.
    const int candy = client_->GetItemCount(Zund::Item::Candy);
    const int hints = client_->GetItemCount(Zund::Item::HintGlasses);

    Tap(BuyButton(card));

    ASSERT_EQ(Dialogs().size(), 1u);
    CustomDialogManager* dialog = Dialogs()[0];
    EXPECT_EQ(dialog->DialogName(), Dialog::Name::ShopPurchasedTimeSaleSet);
    // This dialog puts the new maximum at index 0 and the old one at index 1. The box counts as
    // one heart upgrade, so the limit goes from 8 to 12.
    EXPECT_EQ(TextAt(dialog, 0), "→ 12");
    EXPECT_EQ(TextAt(dialog, 1), "體力上限：8");
    EXPECT_EQ(TextAt(dialog, 2), "糖果：" + std::to_string(candy));
    EXPECT_EQ(TextAt(dialog, 3), "→ " + std::to_string(candy + 10));
    EXPECT_EQ(TextAt(dialog, 4), "提示眼鏡：" + std::to_string(hints));
    EXPECT_EQ(TextAt(dialog, 5), "→ " + std::to_string(hints + 5));
    // The purchase also fills the hearts up to the new limit.
    EXPECT_EQ(PlayerManager::HeartCount(), 12);
    EXPECT_FALSE(card->IsBuyable());
    EXPECT_TRUE(card->GetGameObject()->Find("BtnBuy/Haved")->ActiveSelf());
    EXPECT_FALSE(card->GetGameObject()->Find("SamePrice")->ActiveSelf());
}

TEST_F(ShopTimeSaleCardTest, TapAfterTheSaleEndedRemovesTheCardAndBuysNothing) {
    ShopItemNonConsumableTimeSaleContent* card = MakeCard();
    ASSERT_NE(card, nullptr);
    // Moves the end of the sale an hour into the past while the card is still there, as when the
    // shop stays open past the end.
    CommonManager::SetTimeSaleEndHour(-1, Constant::TimeSaleType::PrologueFinish);
    ASSERT_FALSE(CommonManager::IsDuringTimeSale());
    // Taps the button directly instead of through Tap. Without a step in between, the card is only
    // marked for destruction and can still be asked about it on the next line.
    BuyButton(card)->Tap();
    EXPECT_TRUE(card->GetGameObject()->IsDestroying());
    EXPECT_TRUE(fakes_.store->Calls().empty());
}

} // namespace
} // namespace game::test
