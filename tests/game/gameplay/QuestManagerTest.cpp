/*
 * Checks how quest progress is found, when a quest counts as cleared and when its reward lights
 * the badge. Each quest names its condition as data: either a save file and key, or a method
 * looked up by name. A test loads its own quest table through Quests, changes the save and then
 * reads the progress, the clear count or the badge. The badge is a stored property, so after a
 * direct write to the save it has to be refreshed with UpdateCanReceiveProperty.
 */
#include "tests/game/gameplay/GameplayFixture.h"

#include "game/framework/CommonManager.h"
#include "game/gameplay/quest/QuestConditions.h"
#include "game/gameplay/quest/QuestManager.h"
#include "game/gameplay/quest/QuestModule.h"

#include "engine/util/Log.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Quest progress over quest data of the test's own.
class QuestManagerTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        QuestModule::Register();
    }
    void TearDown() override {
        // The quest table is removed before the base teardown so that the next test doesn't start
        // with this one's quests.
        JsonManager::UnLoad(QuestManager::kQuestMaster);
        GameplayTest::TearDown();
    }
    // Replaces the table and destroys the manager, so quests already read from the old table
    // aren't used again. The frame of zero seconds lets the change settle without moving game
    // time.
    void Quests(const std::string& json) {
        WriteMaster(QuestManager::kQuestMaster, json);
        QuestManager::Destroy();
        engine::Engine::Step(0.0f);
    }
    // Element 0 is the progress reached and element 1 the amount needed.
    static float Current(int questID) {
        return QuestManager::GetProgressValue(QuestManager::GetQuestInfo(questID))[0];
    }
    static bool Badge() { return QuestManager::CanReceiveProperty().Value(); }
    static void SetCommonInt(const std::string& key, int value) {
        SaveManager::Instance().SetInt(SaveKey::SaveFileName::common, key, value);
    }
};

TEST_F(QuestManagerTest, ProgressByEveryRoute) {
    // Quest 7 has a key but no file, so the key is passed over and the method decides; its type 99
    // matches no character. Quest 5 names a function that exists on the manager but isn't a
    // condition, so quest data can't call it.
    Quests(R"([
      {"quest_id": 1, "title": "login", "conditions": {"need": 3, "file_name": "common", "key": "LoginDayCount"}},
      {"quest_id": 2, "title": "date", "conditions": {"need": 1, "method": "IsShowDateStory", "type": 3}},
      {"quest_id": 3, "title": "after", "conditions": {"need": 1, "method": "IsShowAfterStory", "type": 8}},
      {"quest_id": 4, "title": "none", "conditions": {"need": 1}},
      {"quest_id": 5, "title": "unknown method", "conditions": {"need": 1, "method": "Destroy"}},
      {"quest_id": 6, "title": "unknown file", "conditions": {"need": 1, "file_name": "secrets", "key": "LoginDayCount"}},
      {"quest_id": 7, "title": "key only", "conditions": {"need": 1, "key": "LoginDayCount", "method": "IsShowDateStory", "type": 99}},
      {"quest_id": 8, "title": "player file", "conditions": {"need": 2, "file_name": "player", "key": "RetryCount"}}
    ])");
    SetCommonInt("LoginDayCount", 2);
    SaveManager::Instance().SetInt(SaveKey::SaveFileName::player, "RetryCount", 5);
    // Capture starts before the first progress call, because the calls for quests 4, 5 and 6
    // return a plain 0 and show their reason in the log alone.
    engine::Log::SetCapture(true);
    EXPECT_EQ(Current(1), 2.0f);
    EXPECT_EQ(Current(2), 0.0f);
    CharacterManager::SaveShowDateStory(Character::Chara3Ombrel, true);
    EXPECT_EQ(Current(2), 1.0f);
    EXPECT_EQ(Current(3), 0.0f);
    CharacterManager::SaveShowAfterStory(Character::Chara8Parvo, true);
    EXPECT_EQ(Current(3), 1.0f);
    EXPECT_EQ(Current(4), 0.0f);
    EXPECT_EQ(Current(5), 0.0f);
    EXPECT_EQ(Current(6), 0.0f);
    EXPECT_EQ(Current(7), 0.0f) << "a type naming no character has watched nothing";
    // Progress isn't cut at the need: 5 is reported although 2 are enough.
    EXPECT_EQ(Current(8), 5.0f);
    const std::string log = engine::Log::Captured();
    engine::Log::SetCapture(false);
    EXPECT_NE(log.find("none:クエストの条件が見つかりません"), std::string::npos);
    EXPECT_NE(log.find("Destroyメソッドが存在しません"), std::string::npos);
    EXPECT_NE(log.find("unknown file: no save file \"secrets\""), std::string::npos);
    EXPECT_EQ(QuestManager::GetProgressValue(QuestManager::GetQuestInfo(8))[1], 2.0f);
}

TEST_F(QuestManagerTest, OnlyTheNamedConditionsExist) {
    EXPECT_EQ(QuestConditions::Find("IsShowDateStory"), &QuestConditions::IsShowDateStory);
    EXPECT_EQ(QuestConditions::Find("IsShowAfterStory"), &QuestConditions::IsShowAfterStory);
    // Names must match exactly, including case and trailing spaces. "Find" is a function of the
    // same class and still isn't offered as a condition.
    for (const char* name : {"", "isShowDateStory", "Find", "IsShowDateStory "}) {
        EXPECT_EQ(QuestConditions::Find(name), nullptr) << name;
    }
}

TEST_F(QuestManagerTest, ALoginQuestClearsOnTheThirdDayAndTheBadgeWaitsForTheReward) {
    Quests(
        R"([{"quest_id": 2, "title": "3 days", "conditions": {"need": 3, "file_name": "common", "key": "LoginDayCount"}}])");
    SetCommonInt("LoginDayCount", 1);
    // The count was written directly to the save, so the badge needs this call. AddLoginDayCount
    // below refreshes it by itself.
    QuestManager::UpdateCanReceiveProperty();
    EXPECT_FALSE(Badge()) << "the first day";
    CommonManager::AddLoginDayCount(1);
    EXPECT_FALSE(Badge());
    CommonManager::AddLoginDayCount(1);
    EXPECT_TRUE(Badge()) << "the common services refresh the badge";
    EXPECT_TRUE(PlayerManager::FooterMyPageBadgeProperty().Value());
    QuestManager::SaveReceived(2, true);
    QuestManager::UpdateCanReceiveProperty();
    EXPECT_FALSE(Badge());
    // Clearing and receiving are separate: taking the reward puts the badge out but leaves the
    // count at 1.
    EXPECT_EQ(QuestManager::GetClearCount(), 1) << "a received quest still counts as cleared";
}

TEST_F(QuestManagerTest, TheBadgeStaysUntilEveryClearedRewardIsTaken) {
    Quests(
        R"([{"quest_id": 7, "title": "share", "conditions": {"need": 1, "file_name": "common", "key": "ShareCount"}},
               {"quest_id": 8, "title": "share 3", "conditions": {"need": 3, "file_name": "common", "key": "ShareCount"}}])");
    // Three shares clear both quests at once, one needing 1 and the other 3, so two rewards wait
    // behind a single badge.
    CommonManager::AddShareCount(3);
    EXPECT_TRUE(Badge());
    QuestManager::SaveReceived(7, true);
    QuestManager::UpdateCanReceiveProperty();
    EXPECT_TRUE(Badge());
    QuestManager::SaveReceived(8, true);
    QuestManager::UpdateCanReceiveProperty();
    EXPECT_FALSE(Badge());
    EXPECT_EQ(QuestManager::GetClearCount(), 2);
}

TEST_F(QuestManagerTest, OneClearRuleWithAFractionalNeed) {
    Quests(
        R"([{"quest_id": 1, "title": "2.5", "conditions": {"need": 2.5, "file_name": "common", "key": "ShareCount"}}])");
    const QuestManager::Node quest = QuestManager::GetQuestInfo(1);
    // With the need cut to a whole number, 2 shares would already clear the quest. Clear check,
    // badge and count must agree that 2 is below 2.5 and 3 is enough.
    SetCommonInt("ShareCount", 2);
    QuestManager::UpdateCanReceiveProperty();
    EXPECT_FALSE(QuestManager::IsClear(quest));
    EXPECT_FALSE(Badge());
    EXPECT_EQ(QuestManager::GetClearCount(), 0);
    SetCommonInt("ShareCount", 3);
    QuestManager::UpdateCanReceiveProperty();
    EXPECT_TRUE(QuestManager::IsClear(quest));
    EXPECT_TRUE(Badge());
    EXPECT_EQ(QuestManager::GetClearCount(), 1);
}

TEST_F(QuestManagerTest, ReceivedFlagsSurviveARestartAndTheFirstIdWins) {
    Quests(R"([{"quest_id": 4, "title": "first", "conditions": {"need": 1}},
               {"quest_id": 4, "title": "second", "conditions": {"need": 1}}])");
    EXPECT_EQ(QuestManager::GetQuestInfo(4)["title"].AsString(), "first");
    // An unknown id gives a node that doesn't exist instead of an error, so callers can test for
    // it.
    EXPECT_FALSE(QuestManager::GetQuestInfo(5).Exists());
    QuestManager::SaveReceived(4, true);
    RestartGame();
    EXPECT_TRUE(QuestManager::IsReceived(4));
    EXPECT_FALSE(QuestManager::IsReceived(5));
}

TEST_F(QuestManagerTest, TheBuiltInQuestsAllHaveAUsableCondition) {
    // Unloading the master makes the next read fall back to the built-in quest table, which is the
    // data under test here.
    JsonManager::UnLoad(QuestManager::kQuestMaster);
    QuestManager::Destroy();
    engine::Engine::Step(0.0f);
    engine::Log::SetCapture(true);
    // Without quests the loop below would check nothing and the test would still pass.
    ASSERT_GT(QuestManager::Quests().Count(), 0u);
    for (const QuestManager::Node& quest : QuestManager::Quests().Children()) {
        // The value is of no interest; the call is made for the complaint it logs when a condition
        // is missing or unknown.
        QuestManager::GetProgressValue(quest);
    }
    const std::string log = engine::Log::Captured();
    engine::Log::SetCapture(false);
    EXPECT_EQ(log.find("メソッドが存在しません"), std::string::npos) << log;
    EXPECT_EQ(log.find("クエストの条件が見つかりません"), std::string::npos) << log;
}

} // namespace
} // namespace game::test
