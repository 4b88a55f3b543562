/*
 * Checks the friends screen's rules without any UI: the percent text of a gauge, and what a tap on
 * a story or on the talk reset does. FriendStories gets a player function from the fixture that
 * records each story and keeps its finish callback, so a test can look at the saved state both
 * before and after the story ends. Ads, dialogs and analytics are recorded by the shared cast
 * fixture, and the saved flags decide whether a viewing is a first one or a replay.
 */
#include "tests/game/gameplay/cast/CastFixture.h"

#include "game/gameplay/friends/FriendGaugeText.h"
#include "game/gameplay/friends/FriendStories.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(FriendGaugeText, StoredGaugesShowTheirWholePercent) {
    struct Case {
        float gauge;
        const char* text; // nullptr: the template's text stays
    };
    // Zero and negative gauges give no text at all, while the smallest positive one already gives
    // "0%". Several values guard the rounding: 0.29f is stored slightly below 0.29, so cutting off
    // its exact product with 100 would show 28.
    const Case cases[] = {
        {0.0f, nullptr}, {-0.2f, nullptr}, {0.001f, "0%"},  {0.01f, "1%"},  {0.07f, "7%"},
        {0.1f, "10%"},   {0.29f, "29%"},   {0.57f, "57%"},  {0.58f, "58%"}, {0.805f, "80%"},
        {0.8f, "80%"},   {0.95f, "95%"},   {0.999f, "99%"}, {1.0f, "100%"},
    };
    for (const Case& c : cases) {
        const auto text = FriendGaugeText::Text(c.gauge);
        if (c.text) {
            ASSERT_TRUE(text) << c.gauge;
            EXPECT_EQ(*text, c.text) << c.gauge;
        } else {
            EXPECT_FALSE(text) << c.gauge;
        }
    }
    // Every stored value of three decimals: floor of its per mille / 10.
    for (int perMille = 1; perMille <= 1000; ++perMille) {
        // For example 805 is stored as 0.805f and must come back as 80, the integer quotient of
        // 805 / 10.
        EXPECT_EQ(FriendGaugeText::Percent(static_cast<float>(perMille) / 1000.0f), perMille / 10)
            << perMille;
    }
}

class FriendStoriesTest : public CastTest {
protected:
    struct Played {
        Character character;
        int chapter;
        bool isReplay;
    };
    // Stands in for the story screen. Nothing finishes by itself: the test calls finish() to end
    // the story, and a later story replaces the callback of the one before.
    FriendStories::StoryPlayer Player() {
        return [this](Character c, int chapter, bool replay, FriendStories::Action finished) {
            played.push_back({c, chapter, replay});
            finish = std::move(finished);
        };
    }
    std::vector<Played> played;
    FriendStories::Action finish;
};

TEST_F(FriendStoriesTest, ALockedDateStoryPlaysNothing) {
    FriendStories::TapDateStory(C(1), Player());
    EXPECT_TRUE(played.empty());
}

TEST_F(FriendStoriesTest, AFirstDateStoryThroughTheReplayIsAFirstViewing) {
    CharacterManager::SaveUnLockDateStory(C(1), true);
    FriendStories::TapDateStory(C(1), Player());
    ASSERT_EQ(played.size(), 1u);
    // Chapter 0 is the date story; the after story is played as chapter 1.
    EXPECT_EQ(played[0].chapter, 0);
    EXPECT_FALSE(played[0].isReplay);
    // Starting the story must not mark it as watched. The flag, the count and the interstitial
    // belong to its end, so a story that is broken off stays a first viewing.
    EXPECT_FALSE(CharacterManager::IsShowDateStory(C(1)));
    finish();
    EXPECT_TRUE(CharacterManager::IsShowDateStory(C(1)));
    EXPECT_EQ(CharacterManager::ShowDateStoryCountProperty().Value(), 1);
    EXPECT_EQ(ads->interstitials, 1);
    // Watched now: the next one is a replay and changes nothing.
    FriendStories::TapDateStory(C(1), Player());
    EXPECT_TRUE(played.back().isReplay);
    finish();
    EXPECT_EQ(CharacterManager::ShowDateStoryCountProperty().Value(), 1);
    EXPECT_EQ(ads->interstitials, 2);
}

// Finishing character 8's first viewing also marks the after story of the favourite, here 3, as
// shown and queues that favourite's illustration notice.
TEST_F(FriendStoriesTest, CharacterEightsFirstViewingHandsOverToTheFavourite) {
    CharacterManager::SaveFavoriteChara(C(3));
    CharacterManager::SaveUnLockDateStory(C(8), true);
    FriendStories::TapDateStory(C(8), Player());
    ASSERT_FALSE(played.empty());
    EXPECT_FALSE(played[0].isReplay) << "his story must run on into the favourite's";
    finish();
    EXPECT_TRUE(CharacterManager::IsShowDateStory(C(8)));
    EXPECT_TRUE(CharacterManager::IsShowAfterStory(C(3)));
    EXPECT_EQ(CharacterManager::GetUnLockIllustDialog(), 3);
    // The extras ran once: a replay does not hand over again.
    CharacterManager::ResetUnLockIllust();
    FriendStories::TapDateStory(C(8), Player());
    finish();
    // The reset has to clear the 3 from the first viewing, so a 3 here could only come from the
    // replay.
    EXPECT_NE(CharacterManager::GetUnLockIllustDialog(), 3);
}

// A locked after story answers with an explaining dialog, unlike a locked date story, which does
// nothing.
TEST_F(FriendStoriesTest, AfterStoriesNoticeTheIllustrationOnlyTheFirstTime) {
    FriendStories::TapAfterStory(C(2), Player());
    EXPECT_TRUE(played.empty());
    ASSERT_EQ(dialogs->requests.size(), 1u);
    EXPECT_EQ(dialogs->requests[0].dialogNo, static_cast<int>(Dialog::Name::AboutAfterStory));

    CharacterManager::SaveUnLockAfterStory(C(2), true);
    FriendStories::TapAfterStory(C(2), Player());
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].chapter, 1);
    finish();
    EXPECT_TRUE(CharacterManager::IsShowAfterStory(C(2)));
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_TRUE(ads->closed) << "the first viewing's interstitial opens the illustration notice";

    FriendStories::TapAfterStory(C(2), Player());
    finish();
    EXPECT_EQ(ads->interstitials, 2);
    // The callback held from the first viewing has to be replaced by an empty one, or this check
    // would still see it.
    EXPECT_FALSE(ads->closed) << "a replay never opens the illustration notice again";
}

TEST_F(FriendStoriesTest, TalkResetByState) {
    struct Case {
        TalkState state;
        bool video;
    };
    const Case cases[] = {{TalkState::Wait, true},
                          {TalkState::Send, true},
                          {TalkState::BadEnd1, false},
                          {TalkState::BadEnd2, false},
                          {TalkState::DateEnd, false}};
    for (const Case& c : cases) {
        // The cases share one fixture, so the ad state and the sent events are cleared for each.
        // History and hearts are filled first, so that finding them empty afterwards proves the
        // reset.
        ads->ready = true;
        ads->moviesPlayed = 0;
        analytics->sent.clear();
        TalkManager::SaveChoiceHistory(C(1), {0, 1, 2});
        TalkManager::SaveTalkState(C(1), c.state);
        CharacterManager::SaveHeartCount(C(1), 6);
        FriendStories::TalkReset(C(1));
        EXPECT_EQ(ads->moviesPlayed, c.video ? 1 : 0) << static_cast<int>(c.state);
        // Restarted at once, without waiting for the video.
        EXPECT_EQ(TalkManager::GetTalkState(C(1)), TalkState::Send);
        EXPECT_TRUE(TalkManager::GetChoiceHistory(C(1)).empty());
        EXPECT_EQ(CharacterManager::GetHeartCount(C(1)), 0);
        EXPECT_EQ(TalkManager::GetNowTalkCharacter(), C(1));
        EXPECT_TRUE(analytics->sent.empty()) << "the reset event waits for the reward";
        if (c.video) {
            // Skipping the video earns no event. The callback is optional, so it is called only if
            // one was handed over.
            ads->skip ? ads->skip() : void();
            EXPECT_TRUE(analytics->sent.empty());
            ads->finish();
            // The single event must come from finish(). The check on the size also guards the
            // index in the next line.
            ASSERT_EQ(analytics->sent.size(), 1u);
            EXPECT_EQ(analytics->sent[0].second["token"], "Advertisement_ScenarioReset");
        }
    }
}

TEST_F(FriendStoriesTest, NoVideoReadyRestartsWithoutOne) {
    TalkManager::SaveTalkState(C(2), TalkState::Wait);
    FriendStories::TalkReset(C(2));
    EXPECT_EQ(ads->moviesPlayed, 0);
    EXPECT_EQ(TalkManager::GetTalkState(C(2)), TalkState::Send);
}

} // namespace
} // namespace game::test
