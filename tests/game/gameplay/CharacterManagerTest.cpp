/*
 * Checks the rules for unlocking characters, after stories and timed releases, reading results
 * from CharacterManager, from the save files on disk and from the notices the fixture records. A
 * date end saves the best gauge and then runs the after-story check, which also books the first
 * clear, can open a follower and can leave a pending notice. This state lives in the managers and
 * save files, so two table tests rebuild it with FreshRoster for each row, and RestartGame shows
 * what survives a reload. Release times come from the fixture's templates map and are compared
 * with the stepped game clock.
 */
#include "GameplayFixture.h"
#include "game/framework/Constant.h"
#include "game/framework/ScreenManager.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test {
namespace {

using File = SaveKey::SaveFileName;
using CS = CharacterState;

Character C(int n) {
    return CharacterFromNumber(n);
}

class CharacterManagerTest : public GameplayTest {
protected:
    // Lock and CommingSoon are both left out, so a set comparison also proves that nobody else was
    // opened.
    static std::set<int> Unlocked() {
        std::set<int> unlocked;
        for (Character c : kAllCharacters) {
            if (CharacterManager::GetCharaState(c) == CS::Unlock) {
                unlocked.insert(CharacterNumber(c));
            }
        }
        return unlocked;
    }
    static std::set<int> AfterStories() {
        std::set<int> open;
        for (Character c : kAllCharacters) {
            if (CharacterManager::IsUnLockAfterStory(c)) {
                open.insert(CharacterNumber(c));
            }
        }
        return open;
    }
    // A date end as the chat screen reports it.
    static bool DateEnd(int n, float gauge) {
        // The gauge is saved before the check, so a check that looks at the best gauges, as the
        // first clear of 8 does, already sees this date.
        CharacterManager::SaveMaxLoveGauge(C(n), gauge);
        return CharacterManager::CheckUnLockAfterStory(C(n), gauge);
    }
    static void Release(int first, int second) {
        // Moves a pair from CommingSoon to Lock, meaning released but not yet opened. Without this
        // step a clear cannot open them.
        CharacterManager::SaveCharaState(C(first), CS::Lock, false);
        CharacterManager::SaveCharaState(C(second), CS::Lock, false);
    }
    // A roster and chats as after a fresh install.
    static void FreshRoster() {
        // The managers are dropped before the files are emptied, so the final Instance() call
        // finds no saved roster and runs the first-run setup again.
        engine::Engine::Reset();
        for (File f : {File::character, File::talk}) {
            SaveManager::Clear(f);
            SaveManager::Instance().Save(f);
        }
        CharacterManager::Instance();
    }
};

TEST_F(CharacterManagerTest, FirstRunSetsUpTheWholeRosterInOneWrite) {
    CharacterManager::Instance();
    for (Character c : kAllCharacters) {
        const int n = CharacterNumber(c);
        // 1 to 3 start open, 4 to 8 locked and 9 to 12 as coming soon. The file must hold the same
        // state, written as the number of the enum value.
        const CS expected = n <= 3 ? CS::Unlock : n <= 8 ? CS::Lock : CS::CommingSoon;
        EXPECT_EQ(CharacterManager::GetCharaState(c), expected) << n;
        EXPECT_EQ(FileValue(File::character, "Status_" + std::to_string(n)),
                  std::to_string(static_cast<int>(expected)))
            << n;
    }
    EXPECT_EQ(CharacterManager::CharacterUnlockCountProperty().Value(), 3);
    // The release count is 12 although 9 to 12 are still coming soon, so it must not be confused
    // with the unlock count of 3 above.
    EXPECT_EQ(CharacterManager::GetReleaseCharacterCount(), 12);
    EXPECT_EQ(CharacterManager::GetFavoriteChara(), 1);
    EXPECT_EQ(CharacterManager::GetUnLockCharaDialog(), 0) << "the first run leaves no notice";
    EXPECT_EQ(TalkFileValue("Status_1"), "1");
    EXPECT_EQ(TalkFileValue("IsReadLime_3"), "False");
}

TEST_F(CharacterManagerTest, FollowersOfFirstClears) {
    struct Case {
        std::vector<int> clears;
        std::set<int> unlocked;
    };
    // 1, 2 and 3 open 4, 5 and 6, and clearing 6 after 3 opens 7. 8 waits until 1 to 7 are all
    // cleared, in whatever order: the fifth row lacks only 4 and leaves 8 locked, and the sixth
    // adds 4 and opens it.
    const std::vector<Case> cases = {
        {{1}, {1, 2, 3, 4}},
        {{2}, {1, 2, 3, 5}},
        {{3}, {1, 2, 3, 6}},
        {{3, 6}, {1, 2, 3, 6, 7}},
        {{2, 5, 3, 6, 7, 1}, {1, 2, 3, 4, 5, 6, 7}},
        {{2, 5, 3, 6, 7, 1, 4}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{1, 4, 2, 5, 3, 6, 7}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}}, // 9 and 10 not released yet
    };
    for (const Case& c : cases) {
        // Clears add up in the save file, so each row needs a new roster or it would inherit the
        // followers of the row before.
        FreshRoster();
        std::string order;
        for (int n : c.clears) {
            DateEnd(n, 0.5f);
            order += std::to_string(n) + " ";
        }
        EXPECT_EQ(Unlocked(), c.unlocked) << order;
    }
}

TEST_F(CharacterManagerTest, EightOpensNineAndTenOnlyOnceReleased) {
    CharacterManager::Instance();
    // Has to come before 8 is cleared; in the last row of the previous test the same clear opens
    // nobody, because 9 and 10 are still coming soon.
    Release(9, 10);
    for (int n : {1, 2, 3, 4, 5, 6, 7}) {
        DateEnd(n, 0.5f);
    }
    DateEnd(8, 0.5f);
    EXPECT_EQ(CharacterManager::GetCharaState(C(9)), CS::Unlock);
    EXPECT_EQ(CharacterManager::GetCharaState(C(10)), CS::Unlock);
    EXPECT_EQ(CharacterManager::GetUnLockCharaDialog(), 9) << "only 9 leaves a notice, for the pair";
}

TEST_F(CharacterManagerTest, NineOpensTwelveAndTenOpensElevenOnlyOnceReleased) {
    CharacterManager::Instance();
    // 12 is still coming soon, so this clear opens nothing, and it is not made up for later: after
    // the release 12 stays locked, while 10, cleared for the first time afterwards, opens 11.
    DateEnd(9, 0.5f);
    EXPECT_EQ(CharacterManager::GetCharaState(C(12)), CS::CommingSoon);
    Release(11, 12);
    DateEnd(10, 0.5f);
    EXPECT_EQ(CharacterManager::GetCharaState(C(11)), CS::Unlock);
    EXPECT_EQ(CharacterManager::GetCharaState(C(12)), CS::Lock) << "9's first clear is spent";
    EXPECT_EQ(CharacterManager::GetUnLockCharaDialog(), 11);
}

TEST_F(CharacterManagerTest, AFollowersFirstMessageArrivesUnread) {
    CharacterManager::Instance();
    // The first-run setup may already leave unread messages, so the test compares with this
    // starting count.
    const int unread = TalkManager::GetNotReadCountProperty().Value();
    DateEnd(1, 0.5f);
    EXPECT_EQ(TalkManager::GetTalkState(C(4)), TalkState::Send);
    EXPECT_FALSE(TalkManager::IsReadLime(C(4)));
    EXPECT_EQ(TalkManager::GetNotReadCountProperty().Value(), unread + 1);
    EXPECT_EQ(CharacterManager::CharacterUnlockCountProperty().Value(), 4);
    // The clear and the follower are in the file together.
    EXPECT_EQ(FileValue(File::character, "IsUnLockDateStory_1"), "True");
    // 2 is the number of CS::Unlock as the file stores it.
    EXPECT_EQ(FileValue(File::character, "Status_4"), "2");
    EXPECT_EQ(FileValue(File::character, "UnLockCharaDialog"), "4");
}

TEST_F(CharacterManagerTest, FirstClearsOpenNoOwnAfterStoryButEightOpensTheBestGauges) {
    CharacterManager::Instance();
    // The favourite is set to 3, whose gauge stays below the limit, so that its after story can
    // open only because it is the favourite.
    CharacterManager::SaveFavoriteChara(C(3));
    EXPECT_FALSE(DateEnd(2, 1.0f));
    EXPECT_EQ(AfterStories(), std::set<int>{});
    for (int n : {1, 3, 4, 5, 6, 7}) {
        // 4 lands exactly on the limit of 0.95 and the others just under it.
        DateEnd(n, n == 4 ? Constant::AfterStoryUnlockPercent : 0.94f);
    }
    EXPECT_TRUE(DateEnd(8, 0.96f)) << "the favourite's after story opens";
    // 2 (1.0), 4 (0.95) and 8 (0.96) qualify by gauge, and 3 as the favourite despite 0.94. 1, 5,
    // 6 and 7, also at 0.94, stay closed.
    EXPECT_EQ(AfterStories(), (std::set<int>{2, 3, 4, 8}));
}

TEST_F(CharacterManagerTest, EightReturnsFalseWhenTheFavouritesAfterStoryWasOpen) {
    CharacterManager::Instance();
    // 1 is the favourite from the first-run setup. With its after story open beforehand, the clear
    // of 8 has nothing new to report for it and returns false, yet it still opens 5, whose best
    // gauge is 0.99. 8 itself stays closed at 0.1.
    CharacterManager::SaveUnLockAfterStory(C(1), true);
    DateEnd(5, 0.99f);
    EXPECT_FALSE(DateEnd(8, 0.1f));
    EXPECT_EQ(AfterStories(), (std::set<int>{1, 5}));
}

TEST_F(CharacterManagerTest, RepeatClearOpensTheAfterStoryOnlyWithEightDateStories) {
    CharacterManager::Instance();
    DateEnd(3, 0.5f);
    EXPECT_FALSE(DateEnd(3, 0.96f)) << "one date story only";
    for (int n : {1, 2, 4, 5, 6, 7}) {
        DateEnd(n, 0.5f);
    }
    ASSERT_EQ(CharacterManager::UnLockDateStoryCount(), 7);
    EXPECT_FALSE(DateEnd(3, 0.96f)) << "seven date stories";
    // The eighth date story comes from 9 and not from 8, because the first clear of 8 would open
    // after stories by itself and blur the result.
    DateEnd(9, 0.5f);
    EXPECT_FALSE(DateEnd(3, 0.949f));
    EXPECT_TRUE(DateEnd(3, Constant::AfterStoryUnlockPercent)) << "exactly 0.95 counts";
    EXPECT_FALSE(DateEnd(3, 1.0f)) << "already open";
}

TEST_F(CharacterManagerTest, LateCharactersOpenTheirOwnAfterStoryAtTheGauge) {
    CharacterManager::Instance();
    for (int n : {9, 10, 11, 12}) {
        // Odd numbers get 0.95 and even ones 0.9, so only 9 and 11 reach the limit. Unlike 1 to 7,
        // these characters can open their own after story on their first clear.
        EXPECT_EQ(DateEnd(n, n % 2 ? 0.95f : 0.9f), n % 2 == 1) << n;
    }
    EXPECT_EQ(AfterStories(), (std::set<int>{9, 11}));
}

TEST_F(CharacterManagerTest, ASecondDateStorySaveDoesNotRaiseTheCount) {
    CharacterManager::Instance();
    CharacterManager::SaveUnLockDateStory(C(2), true);
    CharacterManager::SaveUnLockDateStory(C(2), true);
    EXPECT_EQ(CharacterManager::UnLockDateStoryCount(), 1);
    // The count has to be 1 in memory and again when it is built from the reloaded files.
    RestartGame();
    EXPECT_EQ(CharacterManager::UnLockDateStoryCount(), 1);
}

TEST_F(CharacterManagerTest, ViewedFlagsCountOnce) {
    CharacterManager::Instance();
    CharacterManager::SaveShowDateStory(C(1), true);
    CharacterManager::SaveShowDateStory(C(1), true);
    CharacterManager::SaveShowAfterStory(C(2), true);
    EXPECT_EQ(CharacterManager::ShowDateStoryCountProperty().Value(), 1);
    EXPECT_EQ(CharacterManager::ShowAfterStoryCountProperty().Value(), 1);
    RestartGame();
    EXPECT_EQ(CharacterManager::ShowDateStoryCountProperty().Value(), 1);
    EXPECT_TRUE(CharacterManager::IsShowAfterStory(C(2)));
}

TEST_F(CharacterManagerTest, BestGaugeOnlyRises) {
    CharacterManager::SaveMaxLoveGauge(C(1), 0.8f);
    CharacterManager::SaveMaxLoveGauge(C(1), 0.5f);
    EXPECT_FLOAT_EQ(CharacterManager::GetMaxLoveGauge(C(1)), 0.8f);
}

TEST_F(CharacterManagerTest, ReleaseTimes) {
    struct Case {
        std::string text;
        bool released;
    };
    // The release second itself already counts as reached: Later(0) is released, Later(1) is not.
    // An empty, unreadable or impossible time means not released.
    const std::vector<Case> cases = {
        {Later(-3600), true}, {Later(0), true},      {Later(1), false},
        {"", false},          {"not a time", false}, {"2018-13-40 99:00:00", false},
    };
    CharacterManager::Instance();
    for (const Case& c : cases) {
        // Only the key for 9 and 10 is present, so the fixture's source answers the other group
        // with an empty string.
        templates = {{CharacterManager::kReleaseTime9And10, c.text}};
        EXPECT_EQ(CharacterManager::IsPastServerSwitchDatetime(ServerSwitchGroup::Chara9And10), c.released)
            << "'" << c.text << "'";
        // The check only reports and changes no state, so the second row can get 1 again after the
        // first.
        EXPECT_EQ(CharacterManager::CheckCharaStateServerSwitch(), c.released ? 1 : 0)
            << "'" << c.text << "'";
        EXPECT_FALSE(CharacterManager::IsPastServerSwitchDatetime(ServerSwitchGroup::Chara11And12))
            << "a missing template";
    }
    templates = {{CharacterManager::kReleaseTime9And10, Later(-1)},
                 {CharacterManager::kReleaseTime11And12, Later(-1)}};
    // The result adds 1 for the group of 9 and 10 and 2 for that of 11 and 12, so both together
    // give 3. Once 9 and 10 are locked rather than coming soon, their 1 drops out and 2 remains.
    EXPECT_EQ(CharacterManager::CheckCharaStateServerSwitch(), 3);
    Release(9, 10);
    EXPECT_EQ(CharacterManager::CheckCharaStateServerSwitch(), 2) << "only a coming-soon group is looked at";
}

TEST_F(CharacterManagerTest, ReleaseTimesAreJapanTime) {
    // A player in New York: 12:00 there is 01:00 the next day in Japan.
    SaveManager::Instance().Remove(File::common, "TimeZone");
    DateTimeServer::ClearMyTimeZone();
    UseDeviceZone("America/New_York");
    CharacterManager::Instance();
    // In June New York is at UTC-4 and Japan at UTC+9, so 12:00:00 plus 13 hours is 01:00:00 on 2
    // June. One second later is not yet reached; that very second is.
    templates = {{CharacterManager::kReleaseTime9And10, "2026-06-02 01:00:01"}};
    EXPECT_FALSE(CharacterManager::IsPastServerSwitchDatetime(ServerSwitchGroup::Chara9And10));
    templates = {{CharacterManager::kReleaseTime9And10, "2026-06-02 01:00:00"}};
    EXPECT_TRUE(CharacterManager::IsPastServerSwitchDatetime(ServerSwitchGroup::Chara9And10));
}

TEST_F(CharacterManagerTest, AReleaseTimeIsReachedOnTheClock) {
    CharacterManager::Instance();
    templates = {{CharacterManager::kReleaseTime11And12, Later(3)}};
    ScreenManager::Instance();
    // The release lies three seconds ahead and each frame lasts one second, so two frames fall
    // short and the third lands exactly on it.
    StepSeconds(2);
    EXPECT_EQ(CharacterManager::CheckCharaStateServerSwitch(), 0);
    StepSeconds(1);
    EXPECT_EQ(CharacterManager::CheckCharaStateServerSwitch(), 2);
}

TEST_F(CharacterManagerTest, SilentReleaseDuringTheTutorial) {
    CharacterManager::Instance();
    templates = {{CharacterManager::kReleaseTime11And12, Later(-1)}};
    // Only the group whose time has passed moves to Lock; 9 has no release time and stays coming
    // soon. Nothing is shown or left pending for later.
    CharacterManager::AddCharacter();
    EXPECT_EQ(CharacterManager::GetCharaState(C(9)), CS::CommingSoon);
    EXPECT_EQ(CharacterManager::GetCharaState(C(11)), CS::Lock);
    EXPECT_EQ(CharacterManager::GetCharaState(C(12)), CS::Lock);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(CharacterManager::GetUnLockCharaDialog(), 0);
}

TEST_F(CharacterManagerTest, ReleaseWithDialogs) {
    using D = Dialog::Name;
    struct Case {
        // Uses the numbers of CheckCharaStateServerSwitch: 1 for 9 and 10, 2 for 11 and 12, 3 for
        // both groups and 0 for none.
        int type;
        std::vector<int> dateStories;
        std::vector<CS> states; // 9, 10, 11, 12
        std::vector<CharacterNotice> shown;
    };
    const CharacterNotice pair{D::NewReleaseCharacter2, "", "", "", false};
    const CharacterNotice both{D::NewReleaseCharacter2, "Home", "chara_on_11", "chara_on_12", false};
    // When just one of 11 and 12 opens, its picture takes the first slot, the second stays empty
    // and the last flag is true.
    const CharacterNotice only11{D::NewReleaseCharacter2, "Home", "chara_on_11", "", true};
    const CharacterNotice only12{D::NewReleaseCharacter2, "Home", "chara_on_12", "", true};
    const CharacterNotice info{D::NewCharacterInfo, "", "", "", false};
    const CharacterNotice info2{D::NewCharacterInfo2, "", "", "", false};
    const CharacterNotice info3{D::NewCharacterInfo3, "", "", "", false};
    const CS U = CS::Unlock, L = CS::Lock, S = CS::CommingSoon;
    // A stored date story of 8 opens 9 and 10, that of 9 opens 12 and that of 10 opens 11. The
    // info notice comes first if at least one released character stays locked and is left out if
    // all of them open at once. Type 3 with only 8 cleared therefore shows info3 and then the
    // pair.
    const std::vector<Case> cases = {
        {0, {}, {S, S, S, S}, {}},
        {1, {8}, {U, U, S, S}, {pair}},
        {1, {}, {L, L, S, S}, {info}},
        {2, {9, 10}, {S, S, U, U}, {both}},
        {2, {9}, {S, S, L, U}, {info2, only12}},
        {2, {10}, {S, S, U, L}, {info2, only11}},
        {2, {}, {S, S, L, L}, {info2}},
        {3, {8}, {U, U, L, L}, {info3, pair}},
        {3, {}, {L, L, L, L}, {info3}},
    };
    for (const Case& c : cases) {
        FreshRoster();
        for (int n : c.dateStories) {
            // Records the date story without running the after-story check, so any follower that
            // opens does so through the release under test.
            CharacterManager::SaveUnLockDateStory(C(n), true);
        }
        // The fixture's list grows over the whole test, so it is emptied for each row.
        notices.clear();
        bool next = false;
        CharacterManager::ConfirmAddCharacterDialog(c.type, [&] { next = true; });
        const std::string label = "type " + std::to_string(c.type) + " with " +
                                  std::to_string(c.dateStories.size()) + " date stories";
        // The callback must run for type 0 too, where no notice is shown, or the caller would
        // never go on.
        EXPECT_TRUE(next) << label;
        for (int n = 9; n <= 12; ++n) {
            EXPECT_EQ(CharacterManager::GetCharaState(C(n)), c.states[static_cast<std::size_t>(n - 9)])
                << label << ", character " << n;
        }
        EXPECT_EQ(notices, c.shown) << label;
        EXPECT_EQ(CharacterManager::GetUnLockCharaDialog(), 0) << label;
    }
}

TEST_F(CharacterManagerTest, NoticesComeInOrder) {
    CharacterManager::Instance();
    templates = {{CharacterManager::kReleaseTime9And10, Later(-1)}};
    DateEnd(1, 0.5f); // pending new character 4
    CharacterManager::SaveUnLockIllustDialog(C(2));
    std::vector<std::string> order;
    // Replaces the fixture's presenter so that the notices and the final callback land in one
    // list. It has to call next, because that is what brings up the following notice.
    CharacterManager::SetNoticePresenter([&](const CharacterNotice& notice, CharacterManager::Action next) {
        order.push_back(EnumToName(notice.dialog) + ":" + notice.firstPicture);
        next();
    });
    CharacterManager::ConfirmCharacterRelation([&] { order.push_back("next"); });
    // The release comes first, then the illustration, then the pending new character, and the
    // caller's own action last.
    const std::vector<std::string> expected = {"NewCharacterInfo:", "UnLockSpecialIllust:birthsam_chara_2",
                                               "NewReleaseCharacter:chara_on_4", "next"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(CharacterManager::GetUnLockCharaDialog(), 0);
    EXPECT_EQ(CharacterManager::GetUnLockIllustDialog(), 0);
    order.clear();
    // A second pass finds nothing: 9 and 10 are no longer coming soon, and both pending numbers
    // were reset to 0 by the first.
    CharacterManager::ConfirmCharacterRelation([&] { order.push_back("next"); });
    EXPECT_EQ(order, std::vector<std::string>{"next"});
}

TEST_F(CharacterManagerTest, PendingNewCharacterNoticeByNumber) {
    struct Case {
        int pending;
        CharacterNotice shown;
    };
    // 9 stands for the pair of 9 and 10 and so carries no picture, whereas 11 is shown alone with
    // its own picture and the flag set.
    const std::vector<Case> cases = {
        {4, {Dialog::Name::NewReleaseCharacter, "Home", "chara_on_4", "", false}},
        {9, {Dialog::Name::NewReleaseCharacter2, "", "", "", false}},
        {11, {Dialog::Name::NewReleaseCharacter2, "Home", "chara_on_11", "", true}},
    };
    CharacterManager::Instance();
    for (const Case& c : cases) {
        notices.clear();
        CharacterManager::SaveUnLockCharaDialog(C(c.pending));
        // No follow-up is given, and the fixture's presenter tests for that before calling it.
        CharacterManager::ShowUnLockCharaDialog(nullptr);
        ASSERT_EQ(notices.size(), 1u) << c.pending;
        EXPECT_EQ(notices[0], c.shown) << c.pending;
    }
}

TEST_F(CharacterManagerTest, ProfilesComeFromTheMasterData) {
    EXPECT_FALSE(CharacterManager::GetCharacterName(C(1)).empty());
    EXPECT_TRUE(CharacterManager::GetProfileJson(C(12))["release"].IsString());
    // A field that does not exist reads as an empty string instead of failing.
    EXPECT_EQ(CharacterManager::GetProfileJson(C(1))["no such field"].AsString(), "");
}

TEST_F(CharacterManagerTest, HeartsReceivedAndFavouriteAreKept) {
    CharacterManager::SaveHeartCount(C(2), 9);
    CharacterManager::SaveFavoriteChara(C(5));
    // After the reload the plain getter and the observable property must agree, so both have to be
    // filled from the file.
    RestartGame();
    EXPECT_EQ(CharacterManager::GetHeartCount(C(2)), 9);
    EXPECT_EQ(CharacterManager::GetHeartCountProperty(C(2)).Value(), 9);
    EXPECT_EQ(CharacterManager::GetFavoriteCharaProperty().Value(), 5);
}

} // namespace
} // namespace game::test
