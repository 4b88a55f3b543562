/*
 * Pins down the player's saved state: heart stock and refill countdown, item use, advert chances,
 * badges and the gates for dialogs. Most heart tests write a stock or a full time straight into
 * the save, call PlayerManager, move the clock with StepSeconds and read stock and timer back. Two
 * values describe a refill together: the saved heart count and the saved moment at which the
 * hearts will be full. RestartGame drops the running managers but keeps the save, which is how the
 * tests imitate an app that was killed. Upgrades raise the maximum from 8, and one heart takes 30
 * seconds.
 */
#include "GameplayFixture.h"

#include "game/framework/CommonManager.h"
#include "game/framework/SaveManager.h"
#include "game/gameplay/HeartStamina.h"
#include "game/gameplay/quest/QuestManager.h"

#include "engine/util/Preferences.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using File = SaveKey::SaveFileName;

class PlayerManagerTest : public GameplayTest {
protected:
    static void Own(Zund::NonConsumable upgrade) { ZundManager::SetIsHaveNonConsumable(upgrade, 1); }

    // The fallback text can't be mistaken for a time, so a missing key shows up clearly in a
    // failed comparison.
    static std::string SavedFullTime() {
        return SaveManager::Instance().GetString(File::player, "HeartMaximumRecoverTime", "<absent>");
    }
    // Seconds count from the current test clock. A negative value puts the full time in the past,
    // which means the hearts are already full.
    static void SaveFullTimeIn(int seconds) {
        SaveManager::Instance().SetString(File::player, "HeartMaximumRecoverTime", Later(seconds));
    }
    // Writes the save directly, without PlayerManager's own spending or adding, so no countdown is
    // started by it. The tests call it before their first use of PlayerManager or right after
    // RestartGame, so that the stock is in place when the manager first needs it.
    static void StoreHearts(int hearts) {
        SaveManager::Instance().SetInt(File::player, "HeartCount", hearts);
    }

    static int Hearts() { return PlayerManager::HeartCount(); }
    static int Timer() { return PlayerManager::HeartRecoverTimeSecProperty().Value(); }
};

TEST_F(PlayerManagerTest, DefaultsAreThoseOfAFreshPlayer) {
    EXPECT_EQ(PlayerManager::Name(), "小花");
    EXPECT_EQ(Hearts(), 8);
    EXPECT_EQ(PlayerManager::GetMaximumHeart(), 8);
    EXPECT_EQ(PlayerManager::GetTutorialProgress(), Tutorial::NameChange);
    EXPECT_FALSE(PlayerManager::IsTutorialFinish());
    // The start of 1970 stands in the save of a player who hasn't finished the tutorial.
    EXPECT_EQ(PlayerManager::GetTutorialFinishDateTime(), *engine::DateTime::Parse("1970-01-01 00:00:00"));
    EXPECT_EQ(PlayerManager::GetChoiceLoginScratchIndex(), -1);
    EXPECT_TRUE(PlayerManager::IsLoginScratchSuccessfully());
    EXPECT_TRUE(PlayerManager::IsLoginScratchMovieCompleted());
    EXPECT_EQ(PlayerManager::GetLoginScratchKvp(), "{}");
    EXPECT_EQ(PlayerManager::IsGetMyPageReward(), 0);
    EXPECT_TRUE(PlayerManager::MyPageSnsBadgeProperty().Value());
}

TEST_F(PlayerManagerTest, NameIsSavedUnderItsKey) {
    PlayerManager::SaveName("阿美");
    RestartGame();
    EXPECT_EQ(PlayerManager::Name(), "阿美");
    EXPECT_EQ(SaveManager::Instance().GetString(File::player, "Name", ""), "阿美");
}

// Each counted upgrade adds 4 to the base of 8, and two are the limit: owning all three gives 16,
// not 20. AdDelete is owned in one case to show that an unrelated purchase adds nothing.
TEST_F(PlayerManagerTest, MaximumGrowsByFourPerUpgradeUpToTwo) {
    struct Case {
        std::vector<Zund::NonConsumable> owned;
        int maximum;
    };
    const std::vector<Case> cases = {
        {{}, 8},
        {{Zund::NonConsumable::HeartLimitUp}, 12},
        {{Zund::NonConsumable::HeartLimitUp2}, 12},
        {{Zund::NonConsumable::TimeSaleLimitedBox}, 12},
        {{Zund::NonConsumable::AdDelete}, 8},
        {{Zund::NonConsumable::HeartLimitUp, Zund::NonConsumable::TimeSaleLimitedBox}, 16},
        {{Zund::NonConsumable::HeartLimitUp, Zund::NonConsumable::HeartLimitUp2,
          Zund::NonConsumable::TimeSaleLimitedBox},
         16},
    };
    for (const Case& c : cases) {
        // The loop doesn't restart the game, so upgrades of the previous case are taken away
        // first. Otherwise they would add to the next maximum.
        for (auto upgrade : {Zund::NonConsumable::HeartLimitUp, Zund::NonConsumable::HeartLimitUp2,
                             Zund::NonConsumable::TimeSaleLimitedBox, Zund::NonConsumable::AdDelete}) {
            ZundManager::SetIsHaveNonConsumable(upgrade, 0);
        }
        for (auto upgrade : c.owned) {
            Own(upgrade);
        }
        EXPECT_EQ(PlayerManager::GetMaximumHeart(), c.maximum) << c.owned.size() << " upgrades";
    }
}

TEST_F(PlayerManagerTest, AddHeartCountKeepsTheStockBetweenZeroAndTheMaximum) {
    struct Case {
        int hearts, add, expected, spent;
    };
    // The last number counts hearts really taken, not hearts asked for: 2 - 5 stops at 0 and
    // counts 2. Adding hearts leaves it alone, and so does spending from an empty stock.
    const std::vector<Case> cases = {
        {7, 3, 8, 0}, {8, 1, 8, 0}, {0, -1, 0, 0}, {5, -1, 4, 1}, {2, -5, 0, 2}, {3, 2, 5, 0},
    };
    for (const Case& c : cases) {
        RestartGame();
        StoreHearts(c.hearts);
        // The counter outlives a restart. Without this reset the 1 from "5 - 1" would still be
        // there in the "2 - 5" case, which would then read 3 instead of 2.
        SaveManager::Instance().SetInt(File::player, "UseHeartCount", 0);
        PlayerManager::AddHeartCount(c.add);
        EXPECT_EQ(Hearts(), c.expected) << c.hearts << " + " << c.add;
        EXPECT_EQ(PlayerManager::UseHeartCountProperty().Value(), c.spent) << c.hearts << " + " << c.add;
    }
}

TEST_F(PlayerManagerTest, AnIgnoredAddWritesNothing) {
    PlayerManager::Instance();
    PlayerManager::AddHeartCount(1); // 8 of 8
    RestartGame();
    // A fresh player's 8 is a default and not a stored value. The key must stay absent, because an
    // add at the maximum returns without saving.
    EXPECT_FALSE(SaveManager::Instance().ContainsKey(File::player, "HeartCount"));
}

// Eight hearts at 30 seconds each make 240. After 239 seconds, 7 x 30 + 29 have passed, which
// gives 7 hearts and 1 second on the timer.
TEST_F(PlayerManagerTest, SpendingTheLastHeartRefillsAllEightIn240Seconds) {
    PlayerManager::SaveHeartCount(1);
    PlayerManager::MinusHeartCount(1);
    EXPECT_EQ(Hearts(), 0);
    EXPECT_EQ(Timer(), 30);
    EXPECT_TRUE(PlayerManager::IsHeartTimerRunning());
    StepSeconds(30);
    EXPECT_EQ(Hearts(), 1);
    EXPECT_EQ(Timer(), 30);
    StepSeconds(209);
    EXPECT_EQ(Hearts(), 7);
    EXPECT_EQ(Timer(), 1);
    StepSeconds(1);
    EXPECT_EQ(Hearts(), 8);
    EXPECT_EQ(Timer(), 0);
    // The running flag is read one tick after the last heart arrives, so the test leaves open
    // whether it drops in the same tick.
    StepSeconds(1);
    EXPECT_FALSE(PlayerManager::IsHeartTimerRunning());
}

TEST_F(PlayerManagerTest, SpendingFromFullStartsTheCountdown) {
    PlayerManager::MinusHeartCount(1);
    EXPECT_EQ(Hearts(), 7);
    EXPECT_EQ(Timer(), 30);
    EXPECT_TRUE(PlayerManager::IsHeartTimerRunning());
    // Nothing has been stepped yet, so spending itself has to save the full time: one missing
    // heart, 30 seconds ahead.
    EXPECT_EQ(SavedFullTime(), Later(30));
    StepSeconds(30);
    EXPECT_EQ(Hearts(), 8);
    EXPECT_EQ(Timer(), 0);
}

TEST_F(PlayerManagerTest, TheTickSavesWhenTheHeartsWillBeFull) {
    // 5 of 8 with 12 s to the next heart: full in 2 x 30 + 12 s.
    StoreHearts(6);
    PlayerManager::MinusHeartCount(1); // 5, timer 30
    StepSeconds(18);
    ASSERT_EQ(Hearts(), 5);
    ASSERT_EQ(Timer(), 12);
    EXPECT_EQ(SavedFullTime(), Later(72));
}

TEST_F(PlayerManagerTest, ResumeRecomputesHeartsFromTheSavedFullTime) {
    struct Case {
        int storedHearts;
        int secondsToFull;
        int hearts, timer;
    };
    // Below full, the hearts are 8 - 1 - seconds / 30 in whole numbers and the timer is the
    // remainder: 75 gives 8 - 1 - 2 = 5 and 15. An exact multiple such as 60 gives 5 with timer 0,
    // not 6, since that heart is still due. Zero or fewer seconds mean a full stock.
    const std::vector<Case> cases = {
        {0, 75, 5, 15},  {0, 60, 5, 0},  {0, -5, 8, 0}, {0, 0, 8, 0},
        {0, 239, 0, 29}, {0, 210, 0, 0}, {4, 90, 4, 0}, {0, 1, 7, 1},
    };
    for (const Case& c : cases) {
        RestartGame();
        StoreHearts(c.storedHearts);
        SaveFullTimeIn(c.secondsToFull);
        PlayerManager::ResumeHeartTimer();
        EXPECT_EQ(Hearts(), c.hearts) << c.secondsToFull << " s before full";
        EXPECT_EQ(Timer(), c.timer) << c.secondsToFull << " s before full";
        // The countdown runs whenever a heart is missing, even if the timer stands at 0.
        EXPECT_EQ(PlayerManager::IsHeartTimerRunning(), c.hearts < 8) << c.secondsToFull;
    }
}

TEST_F(PlayerManagerTest, ResumeWithTimerZeroAddsAHeartAtTheNextTick) {
    StoreHearts(0);
    SaveFullTimeIn(60);
    PlayerManager::ResumeHeartTimer();
    ASSERT_EQ(Hearts(), 5);
    // The heart that was due at timer 0 comes with the first tick, which also starts the next 30
    // seconds.
    StepSeconds(1);
    EXPECT_EQ(Hearts(), 6);
    EXPECT_EQ(Timer(), 30);
}

TEST_F(PlayerManagerTest, AClockSetBackNeverTakesHeartsBelowZeroOrBelowTheStock) {
    StoreHearts(0);
    // 100000 / 30 is 3333 hearts, so the plain sum would be far below zero. The stock is held at 0
    // and the timer starts at a full 30 instead of the remainder 10.
    SaveFullTimeIn(100000);
    PlayerManager::ResumeHeartTimer();
    EXPECT_EQ(Hearts(), 0);
    EXPECT_EQ(Timer(), 30);

    RestartGame();
    StoreHearts(3);
    SaveFullTimeIn(100000);
    PlayerManager::ResumeHeartTimer();
    // The same sum would take the 3 stored hearts away; the stored stock is the lower bound.
    EXPECT_EQ(Hearts(), 3);
    // The next resume starts from a full time that matches the stock again.
    EXPECT_EQ(SavedFullTime(), Later(4 * 30 + 30));
}

TEST_F(PlayerManagerTest, AKillRightAfterSpendingDoesNotRefillTheHearts) {
    // Full for long: the saved full time lies in the past.
    PlayerManager::MinusHeartCount(1);
    PlayerManager::MinusHeartCount(1);
    // If the full time were saved by the tick alone, the resume would find the old one in the past
    // and hand back all 8 hearts.
    RestartGame(); // no second has passed, the tick never saved
    PlayerManager::ResumeHeartTimer();
    EXPECT_EQ(Hearts(), 6);
    EXPECT_EQ(Timer(), 30);
}

TEST_F(PlayerManagerTest, ARaisedMaximumGrantsNoHeartsOnResume) {
    StoreHearts(8);
    // The manager is created while the maximum is still 8, so the upgrade arrives during a running
    // game with a full stock.
    PlayerManager::Instance();
    Own(Zund::NonConsumable::HeartLimitUp);
    ASSERT_EQ(PlayerManager::GetMaximumHeart(), 12);
    // No full time ahead is stored, which would normally mean full hearts, now 12. The resume must
    // keep the 8 and begin a normal countdown towards the ninth.
    PlayerManager::ResumeHeartTimer();
    EXPECT_EQ(Hearts(), 8);
    EXPECT_EQ(Timer(), 30);
    EXPECT_TRUE(PlayerManager::IsHeartTimerRunning());
    StepSeconds(30);
    EXPECT_EQ(Hearts(), 9);
}

TEST_F(PlayerManagerTest, CandyFillsTheHeartsAndCountsTheUse) {
    ZundManager::Instance()->SetItemCount(Zund::Item::Candy, 2);
    StoreHearts(3);
    std::vector<std::pair<Zund::Item, int>> used;
    PlayerManager::ItemUsed().Add(engine::Owner::None(),
                                  [&](Zund::Item item, int count) { used.emplace_back(item, count); });
    // One candy fills the stock to the maximum whatever was missing, here 5 hearts, and takes one
    // from the item count.
    PlayerManager::UseCandy();
    EXPECT_EQ(Hearts(), 8);
    EXPECT_EQ(ZundManager::Instance()->GetItemCount(Zund::Item::Candy), 1);
    EXPECT_EQ(PlayerManager::UseCandyCountProperty().Value(), 1);
    // Uses are saved per item, with the item's number at the end of the key: 0 for candy and 1 for
    // the hint glasses.
    EXPECT_EQ(SaveManager::Instance().GetInt(File::player, "UseItemCount_0", 0), 1);
    PlayerManager::UseHintGlass();
    EXPECT_EQ(PlayerManager::UseCountProperty().Value(), 1);
    EXPECT_EQ(SaveManager::Instance().GetInt(File::player, "UseItemCount_1", 0), 1);
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0], std::make_pair(Zund::Item::Candy, 1));
    EXPECT_EQ(used[1], std::make_pair(Zund::Item::HintGlasses, 1));
    // The listener has no owner that would remove it and refers to the local list, so it must be
    // gone before the test returns.
    PlayerManager::ItemUsed().Clear();
}

TEST_F(PlayerManagerTest, ChanceTestsFollowTheBackendOrTheirFallback) {
    struct Case {
        std::function<bool()> test;
        std::string kind;
        int index;
        int fallback;
    };
    const std::vector<Case> cases = {
        {PlayerManager::IsHitRandomlyShowMovieRecoveryButton, "VIDEO", 0, 70},
        {PlayerManager::IsHitRandomlyShowMovieRetryButton, "VIDEO", 1, 25},
        {PlayerManager::IsHitRandomlyShowInterAd, "INTERSTITIAL", 0, 25},
    };
    // Counts the hits in 1000 draws, so a chance in percent should come out near ten times its
    // value.
    const auto hits = [](const std::function<bool()>& test) {
        int n = 0;
        for (int i = 0; i < 1000; ++i) {
            n += test() ? 1 : 0;
        }
        return n;
    };
    for (const Case& c : cases) {
        int frequency = 0;
        // Answers with the tested frequency for the expected kind and index and with 50 for
        // others. A test that asked for the wrong slot would hit about 500 times and fail at both
        // 0 and 100.
        PlayerManager::SetSources({[&](const std::string& kind, int index) {
                                       return kind == c.kind && index == c.index ? frequency : 50;
                                   },
                                   nullptr});
        frequency = 0;
        EXPECT_EQ(hits(c.test), 0) << c.kind << c.index;
        frequency = 100;
        EXPECT_EQ(hits(c.test), 1000) << c.kind << c.index;
        frequency = PlayerManager::kFrequencyUnset;
        // The fallback is a real draw, so the count varies. At 70 percent 700 hits are expected
        // with a standard deviation of about 14.5, so a margin of 60 is just over four deviations.
        EXPECT_NEAR(hits(c.test), c.fallback * 10, 60) << c.kind << c.index;
    }
    // The last source refers to locals of the finished loop and must be dropped before anything
    // can ask it again. The waiting time is then read with no source set.
    PlayerManager::SetSources({});
    EXPECT_EQ(PlayerManager::GetShowInterAdWaitTime(), 60);
}

TEST_F(PlayerManagerTest, MyPageRewardCountAndBadges) {
    PlayerManager::SaveIsGetMyPageSNSReward(MyPageSnsItem::item01);
    PlayerManager::SaveIsGetMyPageSNSReward(MyPageSnsItem::item02);
    PlayerManager::SaveIsGetMyPageSNSReward(MyPageSnsItem::item03);
    PlayerManager::SetMyPageSnsBadgeVisible();
    EXPECT_EQ(PlayerManager::IsGetMyPageReward(), 3);
    EXPECT_FALSE(PlayerManager::MyPageSnsBadgeProperty().Value());
    WriteMaster(
        "Quest",
        R"([{"quest_id": 1, "title": "share", "conditions": {"need": 1, "file_name": "common", "key": "ShareCount"}}])");
    // The three page rewards are taken and the share quest stands at 0 of 1, so nothing is left to
    // light the footer badge.
    PlayerManager::SetFooterMyPageBadgeVisible();
    EXPECT_FALSE(PlayerManager::FooterMyPageBadgeProperty().Value());
    SaveManager::Instance().SetInt(SaveKey::SaveFileName::common, "ShareCount", 1);
    // Writing the count directly tells nobody. This refresh recomputes the quest state, and the
    // footer badge follows without a second call to its own setter.
    QuestManager::UpdateCanReceiveProperty();
    EXPECT_TRUE(PlayerManager::FooterMyPageBadgeProperty().Value()) << "a quest reward waits";
    // The test's quest table is removed here so that later tests don't read it.
    JsonManager::UnLoad("Quest");
    // The debug item clears the three claims: the reward count returns to 0 and the badge can show
    // again.
    PlayerManager::SaveIsGetMyPageSNSReward(MyPageSnsItem::itemDebug);
    PlayerManager::SetMyPageSnsBadgeVisible();
    EXPECT_EQ(PlayerManager::IsGetMyPageReward(), 0);
    EXPECT_TRUE(PlayerManager::MyPageSnsBadgeProperty().Value());
}

TEST_F(PlayerManagerTest, OlderHouseAdGateReadsOnlyTheCaps) {
    struct Case {
        std::optional<std::string> entry;
        bool shown;
    };
    // No entry and a JSON null both hide the advert. A display_count of 0 hides it even with room
    // in the day limit, a day limit of -1 hides it next to a count of 3, and a count of -1 shows
    // it even with a day limit of 0.
    const std::vector<Case> cases = {
        {std::nullopt, false},
        {"null", false},
        {R"({"GameHouseAdGroup":{"display_count":-1,"day_upper_limit":0}})", true},
        {R"({"GameHouseAdGroup":{"display_count":3,"day_upper_limit":5}})", true},
        {R"({"GameHouseAdGroup":{"display_count":0,"day_upper_limit":5}})", false},
        {R"({"GameHouseAdGroup":{"display_count":3,"day_upper_limit":-1}})", false},
    };
    for (const Case& c : cases) {
        PlayerManager::SetSources({nullptr, [&](Zund::HouseAd) -> std::optional<nlohmann::json> {
                                       if (!c.entry) {
                                           return std::nullopt;
                                       }
                                       return nlohmann::json::parse(*c.entry);
                                   }});
        EXPECT_EQ(PlayerManager::CheckDisplayHouseAd(Zund::HouseAd::Dialog), c.shown)
            << c.entry.value_or("none");
    }
}

TEST_F(PlayerManagerTest, TwitterDialogWaitsForTheSecondLoginDay) {
    ASSERT_EQ(CommonManager::GetLoginDayCount(), 1);
    EXPECT_FALSE(PlayerManager::CanShowTwitterDialog());
    // Moves the login count from 1 to 2, the first day on which the dialog may show. Saving that
    // it was shown closes the gate again.
    CommonManager::AddLoginDayCount(1);
    EXPECT_TRUE(PlayerManager::CanShowTwitterDialog());
    PlayerManager::SaveIsShowTwitterDialog(true);
    EXPECT_FALSE(PlayerManager::CanShowTwitterDialog());
}

} // namespace
} // namespace game::test
