/*
 * Drives the chat model through its static calls and checks the outcome in memory, in the talk
 * save file and in the recorded announcements. SubmitAnswer picks the script step, adds the
 * points, applies the ending rule and stores a due time. A tick, a start-up or ConfirmLimeReceive
 * then turns a due Wait into Send and marks the chat unread, unless that chat is open on screen.
 * Calls that take no character act on the one last given to SetNowTalkCharacter, so the order of
 * the set-up calls matters.
 */
#include "GameplayFixture.h"

#include "game/framework/ScreenManager.h"
#include "game/gameplay/LimeEnding.h"
#include "game/gameplay/SaveBatch.h"

#include "engine/util/Log.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using File = SaveKey::SaveFileName;
constexpr Character C1 = Character::Chara1Quellin;
constexpr Character C2 = Character::Chara2Dravisk;
constexpr Character C3 = Character::Chara3Ombrel;

// A small script: step 0 waits 30 s, step 1 draws from timeType 2, step 2
// has an unknown timeType, step 3 ends the chat by its rule.
constexpr const char* kScript = R"({
  "lime": {
    "Chara1Quellin": [
      {"message": [{"type": 0, "text": "●●●，早安"}],
       "answer": [{"text": "a", "point": -0.05}, {"text": "b", "point": 0.03}, {"text": "c", "point": 0.0625}],
       "wait": 30},
      {"message": [{"type": 0, "text": "s1"}],
       "answer": [{"text": "a", "point": 0}, {"text": "b", "point": 0}, {"text": "c", "point": 0}],
       "timeType": 2},
      {"message": [{"type": 0, "text": "s2"}],
       "answer": [{"text": "a", "point": 0}, {"text": "b", "point": 0}, {"text": "c", "point": 0.5}],
       "timeType": 7},
      {"message": [{"type": 0, "text": "s3"}],
       "answer": [{"text": "a", "point": 0}, {"text": "b", "point": 0.1}, {"text": "c", "point": 0.2}],
       "limeType": 6}
    ],
    "Chara2Dravisk": [{"message": [{"type": 0, "text": "hi"}], "answer": [{}, {}, {}], "wait": 30}],
    "Chara3Ombrel": [{"message": [{"type": 0, "text": "yo"}], "answer": [{}, {}, {}], "wait": 60}]
  },
  "BadEnd1": {"Chara1Quellin": [{"myFlag": false, "lime": [{"type": 0, "text": "bad1"}]}]},
  "BadEnd2": {"Chara1Quellin": [{"myFlag": true, "lime": [{"text": "bad2"}]}]},
  "DateEnd": {"Chara1Quellin": [{"myFlag": false, "lime": [{"type": 0, "text": "date"}]}]}
})";

// The script goes in after the base set-up and before a test first touches TalkManager, so the
// steps, points and waits in kScript are the ones the expected numbers come from.
class TalkManagerTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        WriteMaster("CharacterLime", kScript);
    }

    // A fresh install: the roster unlocks 1 to 3 and delivers their first messages.
    static void FreshInstall() { CharacterManager::Instance(); }

    // Asking for Instance() brings the navigator into being, so tests about the game running
    // without one must not call this.
    static void ShowScreen(ScreenState screen) { ScreenManager::Instance()->SetCurrentScreen(screen); }

    static int Unread() { return TalkManager::GetNotReadCountProperty().Value(); }

    // Puts character into Wait with his reply due in seconds.
    static void Answered(Character character, int seconds) {
        // LimeSubmit takes no character, so the chat has to be opened first. The character stays
        // the open one afterwards; a test that needs another chat open must set it after this
        // call.
        TalkManager::SetNowTalkCharacter(character);
        // Marked read so that the delivery is a real change from read to unread and moves the
        // unread total by one.
        TalkManager::SaveReadLime(character, true);
        TalkManager::LimeSubmit({1}, seconds, TalkState::Wait);
    }
};

TEST_F(TalkManagerTest, FreshInstallHasThreeUnreadFirstMessages) {
    FreshInstall();
    for (Character c : {C1, C2, C3}) {
        EXPECT_EQ(TalkManager::GetTalkState(c), TalkState::Send);
        EXPECT_FALSE(TalkManager::IsReadLime(c));
    }
    EXPECT_EQ(Unread(), 3);
}

TEST_F(TalkManagerTest, UnreadTotalIsTheSameWhicheverStoreStartsFirst) {
    // Starting the chat store before the roster reverses the order of the other tests. The total
    // must reach 3 although no character was unlocked yet when the store came up, and again when
    // it is rebuilt from the saves.
    TalkManager::Instance();
    FreshInstall();
    EXPECT_EQ(Unread(), 3);
    RestartGame();
    EXPECT_EQ(Unread(), 3);
}

TEST_F(TalkManagerTest, UnreadTotalCountsOnlyUnlockedUnreadChats) {
    FreshInstall();
    TalkManager::SaveReadLime(C2, true);
    // Locked and coming-soon characters never count, whatever their flag says.
    TalkManager::SaveReadLime(Character::Chara4Quellin, false);
    // Both flags are stored as unread, yet the total stays at 3 - 1 = 2. A count based on the
    // flags alone would give 4.
    TalkManager::SaveReadLime(Character::Chara9Lisket, false);
    EXPECT_EQ(Unread(), 2);
    RestartGame();
    EXPECT_EQ(Unread(), 2);
}

TEST_F(TalkManagerTest, UnreadTotalNeitherDoubleCountsNorGoesNegative) {
    FreshInstall();
    TalkManager::LimeReceive(C1, false); // already unread
    TalkManager::LimeReceive(C1, false);
    EXPECT_EQ(Unread(), 3);
    // Five calls mark three chats as read, two of them twice. The total may drop only when a flag
    // changes, giving 3 - 3 = 0; subtracting on each call would end at -2.
    TalkManager::SaveReadLime(C1, true);
    TalkManager::SaveReadLime(C1, true);
    TalkManager::SaveReadLime(C2, true);
    TalkManager::SaveReadLime(C3, true);
    TalkManager::SaveReadLime(C3, true);
    EXPECT_EQ(Unread(), 0);
}

TEST_F(TalkManagerTest, TickDeliversEveryDueReplyInCharacterOrderOnTheHomeScreen) {
    FreshInstall();
    ShowScreen(ScreenState::Home);
    // Answered in the order 3, 1, 2, so that the order of the banners below can only come from the
    // character numbers and not from the order of submission.
    Answered(C3, 30);
    Answered(C1, 30);
    Answered(C2, 31);
    // Leaves just the deliveries in the list, so the fixed indexes below hold.
    announcements.clear();
    StepSeconds(29);
    EXPECT_EQ(TalkManager::GetTalkState(C1), TalkState::Wait);
    StepSeconds(1);
    EXPECT_EQ(TalkManager::GetTalkState(C1), TalkState::Send);
    EXPECT_EQ(TalkManager::GetTalkState(C3), TalkState::Send);
    EXPECT_EQ(TalkManager::GetTalkState(C2), TalkState::Wait);
    StepSeconds(1);
    EXPECT_EQ(TalkManager::GetTalkState(C2), TalkState::Send);
    // Each delivery raises its own banner and sound, 1 and 3 in the same tick.
    ASSERT_EQ(announcements.size(), 6u);
    // Three deliveries record two entries apiece, banner first and sound second: 0 and 1 belong to
    // character 1, 2 and 3 to character 3, 4 and 5 to character 2, who was due one second later.
    EXPECT_EQ(announcements[0].banner, 1);
    EXPECT_EQ(announcements[1].sound, TalkManager::kLimeSound);
    EXPECT_EQ(announcements[2].banner, 3);
    EXPECT_EQ(announcements[4].banner, 2);
    EXPECT_EQ(Unread(), 3);
    // Character 1 was delivered at second 30 and the clock now stands at 31, so his latest time is
    // one second back: it is the moment of delivery and does not follow the clock.
    EXPECT_EQ(TalkManager::GetLatestTime(C1), Later(-1));
}

// The reply is due after 1 s and five seconds pass, but the chat stays in Wait because no
// navigator exists. The last check makes sure that the tick itself did not create one.
TEST_F(TalkManagerTest, NoDeliveryOnTheTickWithoutANavigator) {
    FreshInstall();
    Answered(C1, 1);
    StepSeconds(5);
    EXPECT_EQ(TalkManager::GetTalkState(C1), TalkState::Wait);
    EXPECT_FALSE(ScreenManager::IsExist());
}

// The reply is for character 1 in each row, and what changes is the screen and the open chat. His
// own open chat gets an exclusive sound and counts as read; someone else's open chat gets nothing;
// the talk list gets the sound; the home screen gets sound and banner; the friend screen gets
// nothing.
TEST_F(TalkManagerTest, DeliveryAnnouncesByScreen) {
    struct Case {
        ScreenState screen;
        Character open;
        std::string sound;
        bool exclusive;
        int banner;
        bool read;
    };
    const std::vector<Case> cases = {
        {ScreenState::TalkDetail, C1, TalkManager::kLimeSound, true, 0, true},
        {ScreenState::TalkDetail, C2, "", false, 0, false},
        {ScreenState::Talk, C2, TalkManager::kLimeSound, false, 0, false},
        {ScreenState::Home, C2, TalkManager::kLimeSound, false, 1, false},
        {ScreenState::Friend, C2, "", false, 0, false},
    };
    for (const Case& c : cases) {
        RestartGame();
        FreshInstall();
        ShowScreen(c.screen);
        // Due after 0 s, so ConfirmLimeReceive delivers it without moving the clock. The chat
        // saved by the previous row is put back into Wait here.
        Answered(C1, 0);
        // Has to follow Answered, which opens character 1 itself and would overwrite the choice of
        // this row.
        TalkManager::SetNowTalkCharacter(c.open);
        announcements.clear();
        TalkManager::ConfirmLimeReceive(true);
        const std::string label = EnumToName(c.screen) + " with " + EnumToName(c.open) + " open";
        EXPECT_EQ(TalkManager::GetTalkState(C1), TalkState::Send) << label;
        EXPECT_EQ(TalkManager::IsReadLime(C1), c.read) << label;
        std::string sound;
        bool exclusive = false;
        int banner = 0;
        // Sound and banner arrive as separate entries, so they are merged into one result here. An
        // entry without a sound or with banner 0 leaves the value found so far as it is.
        for (const Announcement& a : announcements) {
            if (!a.sound.empty()) {
                sound = a.sound;
                exclusive = a.exclusive;
            }
            banner = a.banner ? a.banner : banner;
        }
        EXPECT_EQ(sound, c.sound) << label;
        EXPECT_EQ(exclusive, c.exclusive) << label;
        EXPECT_EQ(banner, c.banner) << label;
    }
}

TEST_F(TalkManagerTest, BannerTapOpensTheTalkList) {
    FreshInstall();
    ShowScreen(ScreenState::Home);
    Answered(C1, 0);
    TalkManager::ConfirmLimeReceive(true);
    ASSERT_EQ(bannerTaps.size(), 1u);
    // Runs the callback handed over with the banner. It leads to the list of chats, not straight
    // into the chat that was delivered.
    bannerTaps[0]();
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenState::Talk);
}

TEST_F(TalkManagerTest, StartUpDeliversOverdueRepliesSilentlyAndCountsThem) {
    FreshInstall();
    Answered(C1, 10);
    Answered(C2, 10);
    // Blanks the stored due time of character 2. The Save is needed because the restarted game
    // reads the file, where the old time would otherwise remain.
    SaveManager::Instance().SetString(File::talk, "ReceiveTime_2", "");
    SaveManager::Instance().Save(File::talk);
    RestartGame();
    // Both replies were due at second 10, so at second 20 the one with a valid time is overdue as
    // well. No tick runs from here on; the delivery comes from start-up.
    SetNow(Later(20));
    announcements.clear();
    TalkManager::Instance();
    EXPECT_EQ(TalkManager::GetTalkState(C1), TalkState::Send);
    EXPECT_EQ(TalkManager::GetTalkState(C2), TalkState::Send) << "an empty due time is due at once";
    EXPECT_TRUE(announcements.empty());
    // Characters 1 and 2 were marked read when they answered, so only 3 was still unread. The two
    // silent deliveries bring the total from 1 back to 3.
    EXPECT_EQ(Unread(), 3);
}

// Covers both ways in, the check for due replies and a direct LimeReceive. Delivery looks at the
// current screen to choose its announcement, and that look must not create the navigator as a side
// effect.
TEST_F(TalkManagerTest, DeliveryNeverCreatesTheNavigator) {
    FreshInstall();
    Answered(C1, 0);
    TalkManager::ConfirmLimeReceive(true);
    TalkManager::LimeReceive(C2, true);
    EXPECT_FALSE(ScreenManager::IsExist());
}

TEST_F(TalkManagerTest, GaugeIsRoundedToThreeDecimalsAndClamped) {
    struct Case {
        float start, add, saved;
    };
    // 0.95 + 0.1 is cut to 1 and 0.05 - 0.2 to 0. The halves go up: 0.5 + 0.0625 = 0.5625 becomes
    // 0.563, and 0.5 - 0.0625 = 0.4375 becomes 0.438. Rounding half to even would give 0.562 for
    // the first, and cutting off the digits would lower both.
    const std::vector<Case> cases = {
        {0.95f, 0.1f, 1.0f},      {0.05f, -0.2f, 0.0f}, {0.5f, 0.0625f, 0.563f},
        {0.5f, -0.0625f, 0.438f}, {0.0f, 0.0f, 0.0f},   {0.7995f, 0.0005f, 0.8f},
    };
    FreshInstall();
    TalkManager::SetNowTalkCharacter(C1);
    for (const Case& c : cases) {
        // Without a character this sets the gauge of the open chat, which is why C1 is opened
        // before the loop. The returned value and the stored one must agree.
        TalkManager::SaveLoveGauge(c.start);
        EXPECT_FLOAT_EQ(TalkManager::AddSaveLoveGauge(c.add), c.saved) << c.start << " + " << c.add;
        EXPECT_FLOAT_EQ(TalkManager::GetLoveGauge(C1), c.saved);
    }
}

TEST_F(TalkManagerTest, EndingTable) {
    using A = LimeAnswer;
    using S = TalkState;
    struct Case {
        LimeType type;
        S bad, good, excellentLow, excellentHigh, goodHigh;
    };
    // Per rule: bad, good (gauge 0.79), excellent (0.79), excellent (0.8), good (0.8).
    const std::vector<Case> cases = {
        {LimeType::Normal, S::Wait, S::Wait, S::Wait, S::Wait, S::Wait},
        {LimeType::BadLessBadEnd1, S::BadEnd1, S::Wait, S::Wait, S::Wait, S::Wait},
        {LimeType::GoodLessBadEnd1, S::BadEnd1, S::BadEnd1, S::Wait, S::Wait, S::BadEnd1},
        {LimeType::BadLessBadEnd2, S::BadEnd2, S::Wait, S::Wait, S::Wait, S::Wait},
        {LimeType::GoodLessBadEnd2, S::BadEnd2, S::BadEnd2, S::Wait, S::Wait, S::BadEnd2},
        {LimeType::BadLessOrUnder80BadEnd2, S::BadEnd2, S::BadEnd2, S::BadEnd2, S::DateEnd, S::DateEnd},
        {LimeType::GoodLessOrUnder80BadEnd2, S::BadEnd2, S::BadEnd2, S::BadEnd2, S::DateEnd, S::BadEnd2},
    };
    for (const Case& c : cases) {
        const std::string rule = EnumToName(c.type);
        // The bad answer is tried with a full gauge, so a bad ending in this column comes from the
        // answer itself and not from too few points.
        EXPECT_EQ(LimeEnding::Decide(c.type, A::bad, 1.0f), c.bad) << rule;
        EXPECT_EQ(LimeEnding::Decide(c.type, A::good, 0.79f), c.good) << rule;
        EXPECT_EQ(LimeEnding::Decide(c.type, A::excellent, 0.79f), c.excellentLow) << rule;
        // The limit of 80 includes 0.8 itself: under the last two rules an excellent answer gives
        // BadEnd2 at 0.79 and DateEnd at 0.8.
        EXPECT_EQ(LimeEnding::Decide(c.type, A::excellent, 0.8f), c.excellentHigh) << rule;
        EXPECT_EQ(LimeEnding::Decide(c.type, A::good, 0.8f), c.goodHigh) << rule;
    }
    // A rule number without a row in the table lets the chat go on, even with the worst answer and
    // an empty gauge.
    EXPECT_EQ(LimeEnding::Decide(static_cast<LimeType>(9), A::bad, 0.0f), S::Wait);
}

// An empty history selects step 0. Its excellent answer is the third one, stored as index 2 and
// worth 0.0625, which is rounded to 0.063. The step has a fixed wait of 30, so nothing is drawn at
// random and the due time can be compared exactly.
TEST_F(TalkManagerTest, AnswerWithAFixedWaitIsDueExactlyThatLater) {
    FreshInstall();
    TalkManager::SetNowTalkCharacter(C1);
    // Switched on first, so that the False read from the file below shows that answering clears
    // the hint.
    TalkManager::SaveVisibleHint(true);
    const auto result = TalkManager::SubmitAnswer(LimeAnswer::excellent);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->state, TalkState::Wait);
    EXPECT_EQ(result->receiveTime, 30);
    EXPECT_FLOAT_EQ(result->gauge, 0.063f);
    // All of it is in the file.
    EXPECT_EQ(TalkFileValue("ReceiveTime_1"), Later(30));
    EXPECT_EQ(TalkFileValue("Status_1"), "0");
    EXPECT_EQ(TalkFileValue("ChoiceHistory_1"), R"({"target":[2]})");
    EXPECT_EQ(TalkFileValue("IsHint_1"), "False");
    EXPECT_EQ(TalkFileValue("LatestTime_1"), Now());
    EXPECT_FLOAT_EQ(TalkManager::GetLoveGauge(C1), 0.063f);
}

TEST_F(TalkManagerTest, TimeTypeTwoDrawsAWaitFrom300To479) {
    // The wait is random, so a single draw would say little about the limits. The upper limit is
    // exclusive: 479 is allowed and 480 is not.
    for (int i = 0; i < 200; ++i) {
        const std::optional<int> wait = TalkManager::DrawReceiveTime(
            TalkManager::Node(nlohmann::ordered_json::parse(R"({"timeType":2})")));
        ASSERT_TRUE(wait);
        EXPECT_GE(*wait, 300);
        EXPECT_LT(*wait, 480);
    }
    const auto draw = [](const char* json) {
        const nlohmann::ordered_json step = nlohmann::ordered_json::parse(json);
        return TalkManager::DrawReceiveTime(TalkManager::Node(step));
    };
    // Fails on the first draw that is empty or outside low to high - 1. The three classes join
    // without gaps: 120 to 179, 180 to 299 and 300 to 479.
    const auto inRange = [&](const char* json, int low, int high) {
        for (int i = 0; i < 200; ++i) {
            const std::optional<int> wait = draw(json);
            if (!wait || *wait < low || *wait >= high) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(inRange("{}", 120, 180)) << "no wait and no timeType: class 0";
    EXPECT_TRUE(inRange(R"({"timeType":1})", 180, 300));
    // A wait of 0 counts as no wait, so the class decides. A positive wait, as in the next line,
    // wins over the class.
    EXPECT_TRUE(inRange(R"({"wait":0,"timeType":0})", 120, 180));
    EXPECT_EQ(draw(R"({"wait":45,"timeType":2})"), 45);
    // An unknown class yields no value instead of a default wait; SubmitAnswer relies on this to
    // refuse the step.
    EXPECT_EQ(draw(R"({"timeType":3})"), std::nullopt);
}

TEST_F(TalkManagerTest, AStepWithoutAWaitRecordsNothing) {
    FreshInstall();
    TalkManager::SetNowTalkCharacter(C1);
    // The length of the history is the number of the next step. Two entries lead to step 2, whose
    // timeType 7 gives no wait.
    TalkManager::SaveChoiceHistory(C1, {1, 1});
    TalkManager::SaveLoveGauge(C1, 0.2f);
    EXPECT_FALSE(TalkManager::SubmitAnswer(LimeAnswer::excellent));
    // The excellent answer of step 2 is worth 0.5. If the points were saved before the wait was
    // known, the gauge would read 0.7 here.
    EXPECT_FLOAT_EQ(TalkManager::GetLoveGauge(C1), 0.2f) << "the points must not count without the answer";
    EXPECT_EQ(TalkManager::GetChoiceHistory(C1), (std::vector<int>{1, 1}));
}

TEST_F(TalkManagerTest, AnEndingAnswerKeepsItsMomentAndState) {
    FreshInstall();
    TalkManager::SetNowTalkCharacter(C1);
    // Three entries lead to step 3, the one with an ending rule.
    TalkManager::SaveChoiceHistory(C1, {1, 1, 1});
    TalkManager::SaveLoveGauge(C1, 0.7f);
    // The points are added before the rule is applied: 0.7 + 0.2 = 0.9 is over the limit and gives
    // DateEnd. Judged by the old gauge of 0.7, the same answer would end in BadEnd2.
    const auto result = TalkManager::SubmitAnswer(LimeAnswer::excellent);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->state, TalkState::DateEnd);
    EXPECT_EQ(TalkFileValue("Status_1"), "4");
    // Step 3 has neither wait nor timeType, which would normally mean a draw of 120 s or more. An
    // ending stores the current moment instead.
    EXPECT_EQ(TalkFileValue("ReceiveTime_1"), Now());
    EXPECT_EQ(TalkManager::GetChoiceHistory(C1), (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(TalkManager::GetEndingJson(C1, TalkState::DateEnd)[0]["lime"][0]["text"].AsString(), "date");
    // The section follows the state passed in, not the saved one, so BadEnd2 can be read although
    // this chat ended in DateEnd.
    EXPECT_EQ(TalkManager::GetEndingJson(C1, TalkState::BadEnd2)[0]["myFlag"].AsBool(), true);
    // An ended chat stays ended on the tick.
    StepSeconds(3);
    EXPECT_EQ(TalkManager::GetTalkState(C1), TalkState::DateEnd);
}

TEST_F(TalkManagerTest, AnAnswerReachesTheFileInOneWrite) {
    FreshInstall();
    TalkManager::SetNowTalkCharacter(C1);
    const std::string before = ReadFile(SaveManager::Instance().GetJsonFileNameFullPath(File::talk));
    {
        // Keeps the answer's own batch from being the outermost one. A part of SubmitAnswer that
        // wrote past the batch would change the file here and break the comparison with the
        // earlier text.
        SaveBatch outer(File::talk);
        ASSERT_TRUE(TalkManager::SubmitAnswer(LimeAnswer::good));
        EXPECT_EQ(ReadFile(SaveManager::Instance().GetJsonFileNameFullPath(File::talk)), before);
    }
    EXPECT_EQ(TalkFileValue("ChoiceHistory_1"), R"({"target":[1]})");
}

TEST_F(TalkManagerTest, RestartGoesBackToStepZero) {
    FreshInstall();
    TalkManager::SetNowTalkCharacter(C1);
    TalkManager::SaveReadLime(C1, true);
    TalkManager::SaveFirstOpen(C1);
    TalkManager::SaveVisibleHint(true);
    ASSERT_TRUE(TalkManager::SubmitAnswer(LimeAnswer::excellent));
    // Clears the history, gauge and hint, pulls the due time back from 30 s ahead to now and
    // counts one retry. The read flag and the first-open mark, both set above, survive. The state
    // is left at None, so the caller has to set Send to start the chat again.
    TalkManager::ResetCharacterTalk(C1);
    EXPECT_EQ(TalkManager::GetTalkState(C1), TalkState::None);
    TalkManager::SaveTalkState(C1, TalkState::Send);
    EXPECT_TRUE(TalkManager::GetChoiceHistory(C1).empty());
    EXPECT_FLOAT_EQ(TalkManager::GetLoveGauge(C1), 0.0f);
    EXPECT_FALSE(TalkManager::IsVisibleHint(C1));
    EXPECT_EQ(TalkManager::GetLimeReceiveTime(C1), Now());
    EXPECT_EQ(PlayerManager::RetryCountProperty().Value(), 1);
    EXPECT_TRUE(TalkManager::IsReadLime(C1));
    EXPECT_FALSE(TalkManager::IsFirstOpen(C1));
    // The text comes back as it stands in the script, with the ●●● still in place.
    EXPECT_EQ(TalkManager::GetLimeContent(C1, 0)["message"][0]["text"].AsString(), "●●●，早安");
}

TEST_F(TalkManagerTest, LenientScriptReads) {
    FreshInstall();
    EXPECT_FALSE(TalkManager::GetLimeContent(C1, 99).Exists());
    // A missing step can still be indexed, and a value read from it is 0. Callers can therefore
    // chain lookups without testing each level.
    EXPECT_EQ(TalkManager::GetLimeContent(C1, 99)["limeType"].AsInt(), 0);
    EXPECT_EQ(TalkManager::GetLimeSteps(Character::Chara12Ebbert).Count(), 0u);
    EXPECT_EQ(TalkManager::GetEndingJson(C2, TalkState::BadEnd1).Count(), 0u);
}

TEST_F(TalkManagerTest, AMissingMasterFileReadsAsNoChats) {
    engine::AppPaths::SetContentDirs({root_ + "/nothing"});
    // Drops masters that are already loaded, so that the next read goes to the empty location.
    // This has to happen before FreshInstall.
    ForgetMasters();
    FreshInstall();
    EXPECT_EQ(TalkManager::GetLimeSteps(C1).Count(), 0u);
    EXPECT_FALSE(TalkManager::GetLimeContent(C1, 0).Exists());
    EXPECT_FALSE(TalkManager::LimeImgName()["Thumb"].Exists());
    // Missing data is tolerated but not silent: the log names the master that could not be found.
    EXPECT_NE(engine::Log::Captured().find("\"CharacterLime\" is missing"), std::string::npos);
}

// Reads the real content directory instead of kScript, so a character added to kAllCharacters
// without chat steps fails here by name.
TEST_F(TalkManagerTest, BuiltInScriptHasEveryCharacter) {
    ForgetMasters();
    engine::AppPaths::SetContentDirs({SourceDir() + "/content"});
    for (Character c : kAllCharacters) {
        EXPECT_GT(TalkManager::GetLimeSteps(c).Count(), 0u) << EnumToName(c);
    }
    EXPECT_GT(TalkManager::LimeImgName()["Thumb"].Count(), 0u);
}

} // namespace
} // namespace game::test
