/*
 * Runs purchases through ShopBuyFlow::Buy against fake platform services and the test backend,
 * then judges each by its traces: item counts, store calls, notifications, overlay counts and
 * revenue records. SetUp installs the fakes, the product list and the counting overlay before a
 * test body starts. ReadyToBuy then loads the user and the game record, and BuyAndSettle starts a
 * purchase and pumps until nothing is waiting. Tests that leave out ReadyToBuy or plant a fault
 * first show how the flow refuses.
 */
#include "game/monetisation/shop/ShopBuyFlow.h"
#include "game/monetisation/shop/ShopCatalogue.h"

#include "game/framework/NotificationCenter.h"

#include "platform/Services.h"

#include "tests/game/backend/BackendFixture.h"

#include "engine/core/GameObject.h"

#include <any>

namespace game::test {
namespace {

// Records the shop's notifications in the order they came.
class ShopListener : public engine::Component {
public:
    // Holds names only, not payloads. A test with two purchases clears it in between, so that the
    // second is judged alone.
    std::vector<std::string> heard;
    void Awake() override {
        for (const char* name : {ShopBuyFlow::kNonConsumableComplete, ShopBuyFlow::kBuyComplete}) {
            NotificationCenter::DefaultCenter()->AddObserver(this, name);
            // The handler captures the name by value, because the loop variable is gone by the
            // time a notification arrives.
            RegisterMessage(name, [this, name](const std::any&) { heard.push_back(name); });
        }
    }
};

class ShopBuyFlowTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        fakes_ = platform::Services::InstallFakes();
        // The flow finds its products under this settings path, so the list must be in place
        // before the first Buy.
        engine::Settings::Current().Set("/shop/products", Catalogue());
        ShopBuyFlow::SetBusyOverlay({[this] { ++shown_; }, [this] { ++removed_; }});
        listener_ = engine::GameObject::Create("listener")->AddComponent<ShopListener>();
    }
    void TearDown() override {
        // The overlay callbacks capture this fixture, so they are taken out before it goes away.
        ShopBuyFlow::ResetBusyOverlay();
        platform::Services::Reset();
        BackendTest::TearDown();
    }

    // A product's position is the index that the tests pass to BuyAndSettle: 0 is Candy004, 2 the
    // box, 3 Diamond10 and 5 Broken. New products belong at the end, or those numbers shift. Ghost
    // names a point kind that the flow refuses, and Broken has no productId.
    static json Catalogue() {
        return json::parse(R"([
            {"name": "Candy004", "productId": "candy4", "kind": "Consumable", "items": {"Candy": 4},
             "priceText": "NT$30", "price": 30, "currency": "TWD"},
            {"name": "HeartLimitUp01", "productId": "heart1", "kind": "NonConsumable",
             "unlocks": ["HeartLimitUp"], "priceText": "NT$150", "price": 150, "currency": "TWD"},
            {"name": "TimeSaleLimitedBox", "productId": "box", "kind": "NonConsumable",
             "items": {"Candy": 10, "HintGlasses": 5}, "unlocks": ["TimeSaleLimitedBox"],
             "priceText": "NT$150", "price": 150, "currency": "TWD"},
            {"name": "Diamond10", "productId": "dia10", "kind": "Consumable", "pointKey": "diamond",
             "paidPoints": 10, "freePoints": 2, "priceText": "NT$90", "price": 90, "currency": "TWD"},
            {"name": "Ghost", "productId": "ghost", "kind": "Consumable", "pointKey": "no_such_kind",
             "paidPoints": 5, "priceText": "NT$30", "price": 30, "currency": "TWD"},
            {"name": "Broken", "kind": "Consumable", "items": {"Gold": 1}}
        ])");
    }

    // A user with points and the game record loaded, and the overlays closed.
    void ReadyToBuy() {
        LoadedUser();
        client_->LoadGameInfo(nullptr, false);
        ASSERT_TRUE(PumpIdle());
        ASSERT_TRUE(client_->HasGame());
        // Loading may have opened overlays of its own. Dropping them lets a test count just what
        // the purchase opened.
        presenter_->opened.clear();
    }

    // The returned Start is Buy's immediate answer, taken before the pump. A purchase can
    // therefore report Started and still be declined later. The pump uses EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    ShopBuyFlow::Start BuyAndSettle(int index, bool saleOnly = false) {
        ShopBuyFlow::Request request;
        request.catalogueIndex = index;
        request.saleOnly = saleOnly;
        request.onPending = [this] { ++pending_; };
        ShopBuyFlow::Start start = ShopBuyFlow::Buy(request);
        EXPECT_TRUE(PumpIdle());
        return start;
    }

    // Other kinds of analytics record may be sent too, so only Revenue ones are counted.
    int PriceEvents() const {
        int n = 0;
        for (const platform::AnalyticsRecord& r : fakes_.analytics->Sent()) {
            n += r.kind == platform::AnalyticsRecord::Kind::Revenue ? 1 : 0;
        }
        return n;
    }

    platform::FakeServices fakes_;
    ShopListener* listener_ = nullptr;
    // Shown and removed are counted apart, so that a test can tell an overlay left open (1 and 0)
    // from one that never came up (0 and 0).
    int shown_ = 0;
    int removed_ = 0;
    int pending_ = 0;
};

TEST_F(ShopBuyFlowTest, ApprovedConsumableIsGrantedOnceWithOneOverlayAndThePriceEvent) {
    ReadyToBuy();
    const int before = client_->GetItemCount(Zund::Item::Candy);
    EXPECT_EQ(BuyAndSettle(0), ShopBuyFlow::Start::Started);

    EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), before + 4);
    ASSERT_EQ(fakes_.store->Calls().size(), 1u);
    EXPECT_EQ(fakes_.store->Calls()[0].productId, "candy4");
    // Candy004 has no unlocks, so the unlock's notification must not appear in front of the
    // completion.
    EXPECT_EQ(listener_->heard, std::vector<std::string>{ShopBuyFlow::kBuyComplete});
    EXPECT_EQ(pending_, 1);
    EXPECT_EQ(shown_, 1);
    EXPECT_EQ(removed_, 1);
    EXPECT_EQ(PriceEvents(), 1);
}

TEST_F(ShopBuyFlowTest, DeclinedPurchaseGrantsNothingAndRemovesTheOverlay) {
    ReadyToBuy();
    fakes_.store->SetPolicy(platform::FakeStore::Policy::Decline);
    const int before = client_->GetItemCount(Zund::Item::Candy);
    // Declining is the store's answer, which comes after the flow has started, hence Started here.
    // The overlay goes up once and must come down although nothing is granted, and onPending is
    // not called.
    EXPECT_EQ(BuyAndSettle(0), ShopBuyFlow::Start::Started);

    EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), before);
    EXPECT_TRUE(listener_->heard.empty());
    EXPECT_EQ(pending_, 0);
    EXPECT_EQ(shown_, 1);
    EXPECT_EQ(removed_, 1);
    EXPECT_EQ(PriceEvents(), 0);
}

TEST_F(ShopBuyFlowTest, HeldPurchaseKeepsTheOverlayUntilTheStoreAnswers) {
    ReadyToBuy();
    // With Hold the pump goes idle while the purchase is still open, which gives the test a moment
    // to look at the state in between.
    fakes_.store->SetPolicy(platform::FakeStore::Policy::Hold);
    BuyAndSettle(1);
    EXPECT_EQ(removed_, 0);
    EXPECT_FALSE(ZundManager::IsHaveNonConsumable(Zund::NonConsumable::HeartLimitUp));
    ASSERT_TRUE(fakes_.store->Answer(platform::StoreResult::Approved));
    // Nothing is pumped after Answer, so the unlock, both notifications and the overlay's removal
    // must all happen within that call.
    EXPECT_TRUE(ZundManager::IsHaveNonConsumable(Zund::NonConsumable::HeartLimitUp));
    // The unlock's notice comes first; one overlay, one remove.
    EXPECT_EQ(listener_->heard,
              (std::vector<std::string>{ShopBuyFlow::kNonConsumableComplete, ShopBuyFlow::kBuyComplete}));
    EXPECT_EQ(removed_, 1);
}

TEST_F(ShopBuyFlowTest, MaintenanceReplyGrantsNothingAndAsksNoPayment) {
    ReadyToBuy();
    // The fault hits the game status request, which the flow makes before it turns to the store.
    // That order is what keeps a player from paying while the backend cannot grant.
    WriteFaults({{{"path", "/zund/Game/get_game_status/42/"}, {"mode", "status"}, {"status", 300}}});
    BuyAndSettle(1);

    EXPECT_TRUE(fakes_.store->Calls().empty());
    EXPECT_FALSE(ZundManager::IsHaveNonConsumable(Zund::NonConsumable::HeartLimitUp));
    EXPECT_TRUE(listener_->heard.empty());
    EXPECT_EQ(presenter_->CountDialogs(ZundManager::kMaintenanceTitleBackDialog), 1);
    // Compares the two counts instead of fixing a number: whether or not the overlay came up, none
    // may remain.
    EXPECT_EQ(removed_, shown_);
    EXPECT_EQ(PriceEvents(), 0);
}

TEST_F(ShopBuyFlowTest, NoGameRecordShowsTheErrorDialogAndLeavesNoOverlay) {
    // A new key with nothing loaded means there is no game record to grant into, so Buy itself
    // answers CannotGrant.
    NewUserKey();
    EXPECT_EQ(BuyAndSettle(0), ShopBuyFlow::Start::CannotGrant);
    ASSERT_EQ(presenter_->opened.size(), 1u);
    EXPECT_EQ(presenter_->opened[0].objectName, "ZundErrorDialog0");
    EXPECT_EQ(shown_, removed_);
    EXPECT_TRUE(fakes_.store->Calls().empty());
}

TEST_F(ShopBuyFlowTest, PointsAreRecordedWithTheBackendBeforeTheGrantCompletes) {
    ReadyToBuy();
    const std::string key = client_->GetUserKey();
    EXPECT_EQ(BuyAndSettle(3), ShopBuyFlow::Start::Started);
    EXPECT_EQ(listener_->heard, std::vector<std::string>{ShopBuyFlow::kBuyComplete});
    // The balance is read from the server's ledger, not from the client, so a grant made only
    // locally would fail here. Diamond10 carries 10 paid and 2 free points.
    const server::PointLedger::Balance balance = Balance(key);
    EXPECT_EQ(balance.paid, 10);
    EXPECT_EQ(balance.free, 2);
    EXPECT_EQ(removed_, 1);
}

TEST_F(ShopBuyFlowTest, PointsWithoutARealKindOrWithoutLoadedPointsAreRefusedBeforePayment) {
    ReadyToBuy();
    EXPECT_EQ(BuyAndSettle(4), ShopBuyFlow::Start::CannotGrant);
    EXPECT_TRUE(fakes_.store->Calls().empty());
    EXPECT_EQ(presenter_->opened.size(), 1u);

    // A point load lost on the way leaves the game record but no points.
    WriteFaults({{{"path", "/zund/Point/get_point"}, {"mode", "http500"}}});
    // The fault is written before this load so that the load fails. The asserts below then confirm
    // the intended mix: a game record, but no points to add to. Product 3 sells normally in the
    // test above, so only the lost points can explain its refusal.
    client_->LoadPoint(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    ASSERT_TRUE(client_->HasGame());
    ASSERT_FALSE(client_->CanPointRequest());
    EXPECT_EQ(BuyAndSettle(3), ShopBuyFlow::Start::CannotGrant);
    EXPECT_TRUE(fakes_.store->Calls().empty());
    EXPECT_EQ(shown_, removed_);
}

TEST_F(ShopBuyFlowTest, BoxBoughtAgainAddsNothingButStillCompletesAndReports) {
    ReadyToBuy();
    BuyAndSettle(2);
    const int candy = client_->GetItemCount(Zund::Item::Candy);
    const int hints = client_->GetItemCount(Zund::Item::HintGlasses);
    listener_->heard.clear();
    // The box is already owned, so its items are not added again and the unlock's notification
    // stays out. The payment did go through, so the completion is still sent and a second revenue
    // record is made.
    BuyAndSettle(2);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), candy);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::HintGlasses), hints);
    EXPECT_EQ(listener_->heard, std::vector<std::string>{ShopBuyFlow::kBuyComplete});
    EXPECT_EQ(PriceEvents(), 2);
}

TEST_F(ShopBuyFlowTest, SaleOnlyProductIsRefusedAfterTheSaleAndUnknownProductsAreLogged) {
    ReadyToBuy();
    // Candy004 is an ordinary product; the request's saleOnly flag alone ties this purchase to the
    // sale.
    EXPECT_EQ(BuyAndSettle(0, true), ShopBuyFlow::Start::SaleEnded);
    EXPECT_EQ(BuyAndSettle(5), ShopBuyFlow::Start::UnknownProduct);
    // Index 5 exists but lacks a productId, while 42 lies past the end of the list. Both get the
    // same answer, before any overlay is shown.
    EXPECT_EQ(BuyAndSettle(42), ShopBuyFlow::Start::UnknownProduct);
    EXPECT_EQ(shown_, 0);
    EXPECT_TRUE(fakes_.store->Calls().empty());
}

} // namespace
} // namespace game::test
