/*
 * Exercises InstallZundFrameworkWiring through the hook table held by CommonManager: item counts
 * go to the backend client's ledger, and text lookups to the texts of its loaded record. The table
 * is shared static state, so each test installs the hooks itself and the fixture empties the table
 * afterwards. Calls go in through CommonManager or straight through the hooks, and the client and
 * presenter of the base fixture show what arrived.
 */
#include "BackendFixture.h"

#include "game/backend/ZundFrameworkWiring.h"
#include "game/framework/CommonManager.h"

namespace game::test {
namespace {

class ZundFrameworkWiringTest : public BackendTest {
protected:
    void TearDown() override {
        // KeepsTheOtherHooks installs a hook that captures a local by reference, so the table must
        // be emptied before another test can call it.
        CommonManager::SetHooks({});
        BackendTest::TearDown();
    }
};

TEST_F(ZundFrameworkWiringTest, KeepsTheOtherHooks) {
    int opened = 0;
    CommonManager::Hooks earlier;
    earlier.openDialog = [&](const CommonManager::DialogRequest&) {
        ++opened;
        return true;
    };
    earlier.apiLevel = [] { return 30; };
    // Set before the install, because the install must merge into the present table: these two
    // entries stay callable while the item and text entries are filled in.
    CommonManager::SetHooks(earlier);
    InstallZundFrameworkWiring();
    const CommonManager::Hooks& hooks = CommonManager::GetHooks();
    ASSERT_TRUE(hooks.openDialog);
    EXPECT_TRUE(hooks.openDialog({}));
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(hooks.apiLevel);
    EXPECT_EQ(hooks.apiLevel(), 30);
    EXPECT_TRUE(hooks.getItemCount && hooks.addItemCount && hooks.getGameText);
}

TEST_F(ZundFrameworkWiringTest, ItemCountsSeedFromTheLedgerAndAddsReachIt) {
    client_->SetItemCount(Zund::Item::Candy, 4);
    client_->SetItemCount(Zund::Item::HintGlasses, 1);
    // The counts are seeded from the ledger, so the 4 and 1 above have to be there before the
    // manager first exists.
    ASSERT_FALSE(CommonManager::Exists());
    InstallZundFrameworkWiring();
    EXPECT_EQ(CommonManager::ItemCountProperty(CommonManager::kItemCandy).Value(), 4);
    EXPECT_EQ(CommonManager::ItemCountProperty(CommonManager::kItemHintGlasses).Value(), 1);

    CommonManager::AddItemCount(CommonManager::kItemHintGlasses, 2);
    EXPECT_EQ(CommonManager::ItemCountProperty(CommonManager::kItemHintGlasses).Value(), 3);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::HintGlasses), 3);
    CommonManager::AddItemCount(CommonManager::kItemCandy, -1);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), 3);
    EXPECT_TRUE(presenter_->opened.empty());
}

TEST_F(ZundFrameworkWiringTest, NumbersThatAreNoItemLeaveTheLedgerAlone) {
    InstallZundFrameworkWiring();
    const CommonManager::Hooks& hooks = CommonManager::GetHooks();
    // Such a number reads as 0, and the add of 5 is dropped with a log line instead of landing on
    // a real item.
    for (int item : {-1, 2, 99}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(hooks.getItemCount(item), 0);
        hooks.addItemCount(item, 5);
    }
    EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), 0);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::HintGlasses), 0);
    EXPECT_NE(engine::Log::Captured().find("AddItemCount: no such item 99"), std::string::npos);
    EXPECT_TRUE(presenter_->opened.empty());
}

TEST_F(ZundFrameworkWiringTest, GameTextBeforeAndAfterALoad) {
    InstallZundFrameworkWiring();
    const CommonManager::Hooks& hooks = CommonManager::GetHooks();
    EXPECT_EQ(hooks.getGameText("privacy_policy"), "");
    ASSERT_EQ(presenter_->opened.size(), 1u) << "no record: the backend error dialog";
    EXPECT_EQ(presenter_->opened[0].objectName, "ZundErrorDialog0");

    LoadedUser();
    const std::string privacy = hooks.getGameText("privacy_policy");
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this heading.
    EXPECT_EQ(privacy.rfind("隱私權政策", 0), 0u) << privacy;
    EXPECT_FALSE(hooks.getGameText("act_of_specified_cm_trans").empty());
    EXPECT_EQ(hooks.getGameText("no_such_text"), "");
}

} // namespace
} // namespace game::test
