/*
 * Plays three rounds of one character's chat on the real engine loop. Each round opens the chat,
 * sends an answer, goes back to the home screen and steps frames until the reply turns the state
 * from Wait to Send. The due time, the saved talk file and the choice history are then checked
 * against the round number.
 */
#include "GameplayFixture.h"

#include "game/framework/ScreenManager.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

constexpr Character C1 = Character::Chara1Quellin;

// Character 1's chat with the built-in script, played on the running engine
// with quarter-second frames: each answer is followed by his next step on
// the shared tick, and the talk file shows it.
TEST_F(GameplayTest, CharacterOnesRepliesArriveOnTheTickAndReachTheTalkFile) {
    CharacterManager::Instance();
    ScreenManager::Instance()->SetCurrentScreen(ScreenState::Home);
    ASSERT_EQ(TalkManager::GetTalkState(C1), TalkState::Send);
    ASSERT_GT(TalkManager::GetLimeContent(C1, 0)["message"].Count(), 0u);

    for (int step = 0; step < 3; ++step) {
        TalkManager::OpenLime(C1);
        ASSERT_EQ(TalkManager::GetChoiceHistory().size(), static_cast<std::size_t>(step));
        const auto answer = TalkManager::SubmitAnswer(LimeAnswer::excellent);
        ASSERT_TRUE(answer) << "step " << step;
        ASSERT_EQ(answer->state, TalkState::Wait) << "step " << step;
        ScreenManager::Instance()->SetCurrentScreen(ScreenState::Home);

        const std::string due = TalkManager::GetLimeReceiveTime(C1);
        EXPECT_EQ(due, Later(answer->receiveTime));
        int frames = 0;
        // The cap of 4 * 600 quarter-second frames is 600 seconds of game time, so a reply that
        // never comes fails the next assert instead of hanging the test.
        while (TalkManager::GetTalkState(C1) == TalkState::Wait && frames < 4 * 600) {
            engine::Engine::Step(0.25f);
            ++frames;
        }
        ASSERT_EQ(TalkManager::GetTalkState(C1), TalkState::Send) << "step " << step;
        // Four frames make one second, so 40 frames count as 10.0 seconds, and the reply may be up
        // to one second off.
        EXPECT_NEAR(frames / 4.0, answer->receiveTime, 1.0) << "step " << step;

        EXPECT_EQ(TalkFileValue("Status_1"), "1");
        EXPECT_EQ(TalkFileValue("IsReadLime_1"), "False");
        EXPECT_EQ(TalkFileValue("LatestTime_1"), Now());
        EXPECT_GE(Now(), due);
        EXPECT_EQ(TalkManager::GetChoiceHistory(C1).size(), static_cast<std::size_t>(step + 1));
        EXPECT_TRUE(TalkManager::GetLimeContent(C1, step + 1)["message"][0].Exists());
    }
    EXPECT_EQ(TalkFileValue("ChoiceHistory_1"), R"({"target":[2,2,2]})");
    EXPECT_GT(TalkManager::GetLoveGauge(C1), 0.0f);
    EXPECT_EQ(announcements.size(), 6u) << "a banner and a sound on the home screen for each reply";
}

} // namespace
} // namespace game::test
