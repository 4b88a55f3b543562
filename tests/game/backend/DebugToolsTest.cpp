/*
 * Runs the developer helpers of DebugTools against the backend fixture: the dialog number list,
 * the two data resets, the user data text and the time sale switch. The helpers are static, so
 * each test calls them directly and then checks either the text they return or the state they
 * share with CommonManager, GiftManager and the backend client. Tests that depend on a user call
 * LoadedUser first.
 */
#include "BackendFixture.h"

#include "game/backend/BackendModule.h"
#include "game/backend/debug/DebugTools.h"
#include "game/backend/gift/GiftManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/seams/GameEvents.h"

namespace game::test {
namespace {

class DebugToolsTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        BackendModule::RegisterServices();
    }
};

TEST_F(DebugToolsTest, TheDialogBrowserListsTheDefinedNumbers) {
    const std::vector<int> numbers = DebugTools::DialogNumbers();
    ASSERT_FALSE(numbers.empty());
    // Once the list is sorted, back() is its largest number. A largest number above the size, as 7
    // in {1, 2, 7}, then shows that the list is no plain run counted from 1.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    // Numbers past the count of definitions are listed too.
    EXPECT_GT(numbers.back(), static_cast<int>(numbers.size()));
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), static_cast<int>(Dialog::Name::GiftReceived)),
              numbers.end());
}

TEST_F(DebugToolsTest, ResetsClearTheItemCountsAndTheClientsLoadedState) {
    const std::string key = LoadedUser();
    CommonManager::AddItemCount(CommonManager::kItemCandy, 4);
    int replaced = 0;
    GameEvents::SaveDataReplaced().Subscribe(GameServices::ProgramToken(), [&] { ++replaced; });

    DebugTools::TestDataReset(false);
    EXPECT_EQ(CommonManager::ItemCountProperty(CommonManager::kItemCandy).Value(), 0);
    EXPECT_FALSE(client_->CanPointRequest());
    EXPECT_FALSE(client_->HasGame());
    EXPECT_EQ(replaced, 1);
    // The play-data reset keeps the backend user; the full one does not.
    EXPECT_EQ(client_->GetUserKey(), key);
    DebugTools::TestDataReset(true);
    EXPECT_EQ(client_->GetUserKey(), "");
}

TEST_F(DebugToolsTest, TheUserDataViewNamesMissingFilesAndCounts) {
    LoadedUser();
    DebugTools::AddTestGift(false, static_cast<int>(Zund::Item::Candy));
    // AddTestGift takes no key, so the test reads the key back from the stored list. Receiving
    // that gift gives the single candy that the text must show below.
    GiftManager::ReceiveLocalGiftRequest(GiftManager::GetLocalGifts()[0]["primaryKey"], false);
    const std::string text = DebugTools::UserDataText();
    EXPECT_NE(text.find("ユーザーID: " + client_->GetUserKey()), std::string::npos);
    EXPECT_NE(text.find("quest.json : なし"), std::string::npos);
    EXPECT_NE(text.find("player.json : 0KB"), std::string::npos);
    EXPECT_NE(text.find("糖果 : 1"), std::string::npos);
}

TEST_F(DebugToolsTest, TheTimeSaleButtonStartsAndEndsASale) {
    LoadedUser();
    EXPECT_EQ(DebugTools::TimeSaleLabel(), "タイムセール開始");
    // rfind with position 0 is a starts-with check. Starting a sale returns the label for ending
    // it, followed by a line break and more text; ending the sale returns the start label alone.
    EXPECT_EQ(DebugTools::ToggleTimeSale().rfind("タイムセール終了\n", 0), 0u);
    EXPECT_TRUE(CommonManager::IsDuringTimeSale());
    EXPECT_EQ(DebugTools::ToggleTimeSale(), "タイムセール開始");
}

} // namespace
} // namespace game::test
