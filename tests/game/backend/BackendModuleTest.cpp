/*
 * Checks the services that BackendModule registers, which let game code reach item counts and game
 * texts without naming the client. A call goes from CommonManager or a service interface to
 * ZundManager, and the tests compare both ends. RegisterServices has to run in each test, because
 * building the fixture's client clears the registered services.
 */
#include "BackendFixture.h"

#include "game/backend/BackendModule.h"
#include "game/framework/CommonManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IGameRecord.h"
#include "game/framework/seams/IItemLedger.h"

namespace game::test {
namespace {

class BackendModuleTest : public BackendTest {
protected:
    // Drops the registered services before the base takes down the engine and client behind them.
    void TearDown() override {
        GameServices::Reset();
        BackendTest::TearDown();
    }
};

TEST_F(BackendModuleTest, ItemCountsSeedFromTheLedgerAndAddsReachIt) {
    client_->SetItemCount(Zund::Item::Candy, 4);
    client_->SetItemCount(Zund::Item::HintGlasses, 1);
    // The counts are set before CommonManager exists, so the values 4 and 1 below can come only
    // from the ledger.
    ASSERT_FALSE(CommonManager::Exists());
    BackendModule::RegisterServices();
    EXPECT_EQ(CommonManager::ItemCountProperty(CommonManager::kItemCandy).Value(), 4);
    EXPECT_EQ(CommonManager::ItemCountProperty(CommonManager::kItemHintGlasses).Value(), 1);

    // The add must show at both ends: 1 + 2 gives 3 in the property and 3 in the client's ledger.
    CommonManager::AddItemCount(CommonManager::kItemHintGlasses, 2);
    EXPECT_EQ(CommonManager::ItemCountProperty(CommonManager::kItemHintGlasses).Value(), 3);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::HintGlasses), 3);
    CommonManager::AddItemCount(CommonManager::kItemCandy, -1);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), 3);
    EXPECT_TRUE(presenter_->opened.empty());
}

TEST_F(BackendModuleTest, NumbersThatAreNoItemLeaveTheLedgerAlone) {
    BackendModule::RegisterServices();
    IItemLedger& ledger = GameServices::Get<IItemLedger>();
    // The values lie just below, just above and far beyond the valid item numbers. Reading gives
    // 0, and adding changes neither item and leaves a log line instead of a dialog.
    for (int item : {-1, 2, 99}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(ledger.GetItemCount(item), 0);
        ledger.AddItemCount(item, 5);
    }
    EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), 0);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::HintGlasses), 0);
    EXPECT_NE(engine::Log::Captured().find("AddItemCount: no such item 99"), std::string::npos);
    EXPECT_TRUE(presenter_->opened.empty());
}

TEST_F(BackendModuleTest, GameTextBeforeAndAfterALoad) {
    BackendModule::RegisterServices();
    IGameRecord& record = GameServices::Get<IGameRecord>();
    // With no load yet there is no text to return, so the caller gets an empty string and the
    // player gets an error dialog.
    EXPECT_EQ(record.GetGameText("privacy_policy"), "");
    ASSERT_EQ(presenter_->opened.size(), 1u) << "no record: the backend error dialog";
    EXPECT_EQ(presenter_->opened[0].objectName, "ZundErrorDialog0");

    LoadedUser();
    const std::string privacy = record.GetGameText("privacy_policy");
    EXPECT_EQ(privacy.rfind("隱私權政策", 0), 0u) << privacy;
    EXPECT_FALSE(record.GetGameText("act_of_specified_cm_trans").empty());
    // After a load, an unknown name is merely empty.
    EXPECT_EQ(record.GetGameText("no_such_text"), "");
}

} // namespace
} // namespace game::test
