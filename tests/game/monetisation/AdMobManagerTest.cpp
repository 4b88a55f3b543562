/*
 * Runs the ad manager and the video facade over it against a fake ad service, and checks both the
 * manager's state and the calls the fake recorded. The fake holds back its events until a frame
 * pumps them, so a test acts, runs a frame and then looks at the result. Most tests begin with
 * Started(), which goes through start-up and the first loads; fill results and saved settings that
 * should affect these have to be set before it.
 */
#include "tests/game/gameplay/GameplayFixture.h"

#include "game/framework/CommonManager.h"
#include "game/framework/ResolutionManager.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/IVideoAds.h"
#include "game/gameplay/GameplayModule.h"
#include "game/monetisation/AdMobManager.h"
#include "game/monetisation/MonetisationModule.h"
#include "game/monetisation/VideoAdManager.h"

#include "engine/util/Preferences.h"
#include "platform/FakeAds.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using platform::AdCall;
using platform::AdEvent;
using platform::AdFormat;

class AdMobManagerTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        GameplayModule::Register();
        MonetisationModule::Register();
        ads = platform::Services::Fakes().ads;
        ASSERT_TRUE(ads);
    }

    // One frame: the service's queued events, then the engine's tweens.
    void Frame(float dt = 0.1f) {
        // Pumped first, so what the manager starts in answer to an event is already there when the
        // engine steps.
        platform::Services::Pump(dt);
        engine::Engine::Step(dt);
    }
    // Whole frames of 0.1 seconds, rounded up: 0.25 runs three.
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            Frame();
        }
    }

    AdMobManager& Started() {
        AdMobManager* manager = AdMobManager::Instance();
        manager->InitializeAds();
        Frame(); // the start-up completes and the loads go out
        Frame(); // the loads fill (or fail)
        return *manager;
    }

    // Counts from the start of the test, so one reload shows as 2. The format is compared too,
    // because a CreateBannerView call may be for a rectangle.
    int Count(AdCall::Kind kind, AdFormat format) const {
        int n = 0;
        for (const AdCall& call : ads->Calls(kind)) {
            n += call.format == format ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<platform::FakeAds> ads;
};

TEST_F(AdMobManagerTest, StartsTheServiceOnceAndLoadsEveryKind) {
    AdMobManager& manager = Started();
    manager.InitializeAds();
    Frame();
    EXPECT_EQ(ads->InitializeCount(), 1);
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(Count(AdCall::Kind::LoadInterstitial, AdFormat::Interstitial), 1);
    // One load for the main slot and one for the sub slot.
    EXPECT_EQ(Count(AdCall::Kind::LoadRewarded, AdFormat::Rewarded), 2);
    EXPECT_FLOAT_EQ(ads->ApplicationVolume(), 0.25f);
    EXPECT_EQ(manager.LoadStatusMain(), RewardLoadStatus::Complete);
    EXPECT_EQ(manager.LoadStatusSub(), RewardLoadStatus::Complete);
    EXPECT_TRUE(manager.CanShowInterstitial());
    EXPECT_TRUE(manager.CanPlayRewardVideo());
}

TEST_F(AdMobManagerTest, MutedMusicMutesAds) {
    // Saved before the start, so that the volume is already zero when the manager passes it to the
    // service.
    CommonManager::SaveBgmVolume(0);
    Started();
    EXPECT_FLOAT_EQ(ads->ApplicationVolume(), 0.0f);
}

TEST_F(AdMobManagerTest, BeforeStartNothingIsReadyAndContinuationsRunAtOnce) {
    AdMobManager* manager = AdMobManager::Instance();
    int closed = 0;
    // No frame is run: with no ad to show, the continuation is called before ShowInterstitial
    // returns, so a caller waiting on it is not left hanging.
    manager->ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(manager->CanPlayRewardVideo());
    manager->ShowInterstitial(nullptr); // a missing continuation is allowed
}

TEST_F(AdMobManagerTest, TheInterstitialContinuationWaitsForTheClose) {
    AdMobManager& manager = Started();
    const platform::AdHandle ad = ads->Latest(AdFormat::Interstitial);
    int closed = 0;
    manager.ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(ads->FullScreenAd(), ad);
    EXPECT_EQ(closed, 0) << "nothing follows an ad still on screen";
    // The second argument tells whether the reward is earned; an interstitial has none.
    ads->PlayThrough(ad, false);
    Frame();
    EXPECT_EQ(closed, 1);
    // The close asks for the next one.
    EXPECT_EQ(Count(AdCall::Kind::LoadInterstitial, AdFormat::Interstitial), 2);
}

TEST_F(AdMobManagerTest, AnInterstitialThatFailsToOpenStillRunsItsContinuation) {
    AdMobManager& manager = Started();
    const platform::AdHandle ad = ads->Latest(AdFormat::Interstitial);
    int closed = 0;
    manager.ShowInterstitial([&] { ++closed; });
    // No close follows a failed opening, so this event has to release the continuation itself.
    ads->Fire(ad, AdEvent{AdEvent::Type::FailedToShow, "broken", 0.0, {}, 0, {}});
    Frame();
    EXPECT_EQ(closed, 1);
}

TEST_F(AdMobManagerTest, WithAdsRemovedTheInterstitialIsNotShown) {
    // The purchase is recorded before the start; the continuation then runs at once and no ad
    // takes the screen.
    ZundManager::SetIsHaveNonConsumable(Zund::NonConsumable::AdDelete, 1);
    AdMobManager& manager = Started();
    int closed = 0;
    manager.ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads->FullScreenAd(), 0);
    manager.ApplyBanner();
    Frame();
    EXPECT_FALSE(ads->IsBannerVisible());
}

TEST_F(AdMobManagerTest, AFailedInterstitialLoadIsRetriedLaterUpToTheCap) {
    ads->SetDefaultFill(false);
    AdMobManager& manager = Started();
    EXPECT_EQ(manager.InterstitialFailedCount(), 1);
    // The half second on top leaves time for the retry to go out and its result to come back. The
    // load count is the first try plus the retries: 2 here, and 3 after the next wait, which
    // allows twice the base time.
    Frames(AdMobManager::kRetryBaseSeconds + 0.5f);
    EXPECT_EQ(Count(AdCall::Kind::LoadInterstitial, AdFormat::Interstitial), 2);
    EXPECT_EQ(manager.InterstitialFailedCount(), 2);
    ads->SetDefaultFill(true);
    Frames(2 * AdMobManager::kRetryBaseSeconds + 0.5f);
    EXPECT_EQ(Count(AdCall::Kind::LoadInterstitial, AdFormat::Interstitial), 3);
    EXPECT_TRUE(manager.CanShowInterstitial());
}

TEST_F(AdMobManagerTest, TheSubSlotIsLoadingWhileItLoads) {
    AdMobManager* manager = AdMobManager::Instance();
    manager->InitializeAds();
    // Pump alone, and once: a second pump would deliver the load results and take both slots out
    // of Loading.
    platform::Services::Pump(0.0f); // the start-up completes and the loads go out
    EXPECT_EQ(manager->LoadStatusMain(), RewardLoadStatus::Loading);
    EXPECT_EQ(manager->LoadStatusSub(), RewardLoadStatus::Loading);
    // Nothing starts a second load of a loading slot.
    EXPECT_FALSE(manager->CanPlayRewardVideo());
    EXPECT_EQ(Count(AdCall::Kind::LoadRewarded, AdFormat::Rewarded), 2);
}

TEST_F(AdMobManagerTest, RewardedFailuresReloadAtTheNextAskAndStopAtThirty) {
    ads->SetDefaultFill(false);
    AdMobManager& manager = Started();
    EXPECT_EQ(manager.LoadStatusMain(), RewardLoadStatus::Failed);
    EXPECT_EQ(manager.RewardFailedCount(), 2);
    // An ask may reload a failed slot, and the frame lets that load fail. The count starts at 2,
    // one failure for each slot, and 40 rounds are enough to reach the cap.
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(manager.CanPlayRewardVideo());
        Frame();
    }
    EXPECT_EQ(manager.RewardFailedCount(), AdMobManager::MaxFailedCount);
    const int loads = Count(AdCall::Kind::LoadRewarded, AdFormat::Rewarded);
    EXPECT_LE(loads, AdMobManager::MaxFailedCount + 1);
    // Even though a load would now succeed, an ask at the cap sends none.
    ads->SetDefaultFill(true);
    manager.CanPlayRewardVideo();
    Frame();
    EXPECT_EQ(Count(AdCall::Kind::LoadRewarded, AdFormat::Rewarded), loads) << "no loads after the cap";
}

TEST_F(AdMobManagerTest, TheFacadeRunsFinishOnRewardAndSkipOnAnEarlyClose) {
    Started();
    VideoAdManager* video = VideoAdManager::Instance();
    std::vector<std::string> seen;
    video->playMovie(
        VideoAdManager::VideoType::None, [&] { seen.push_back("finish"); }, [&] { seen.push_back("skip"); },
        [&] { seen.push_back("failed"); });
    // True earns the reward before the close, so finish runs and not skip.
    ads->PlayThrough(ads->FullScreenAd(), true);
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"finish"}));
    EXPECT_EQ(VideoAdManager::PlayCount(VideoAdManager::VideoType::None), 1);

    seen.clear();
    // The first video spent an ad. Without another one ready, PlayThrough below would have nothing
    // on screen to play, so the test stops here.
    ASSERT_TRUE(video->isReadyPlayMovie());
    video->playMovie(
        VideoAdManager::VideoType::None, [&] { seen.push_back("finish"); }, [&] { seen.push_back("skip"); },
        nullptr);
    ads->PlayThrough(ads->FullScreenAd(), false);
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"skip"}));
    // Still 1: a skipped video is not counted.
    EXPECT_EQ(VideoAdManager::PlayCount(VideoAdManager::VideoType::None), 1);
}

TEST_F(AdMobManagerTest, TheFacadeReportsFailedWhenNothingIsReady) {
    ads->SetDefaultFill(false);
    Started();
    int failed = 0;
    // Goes through the service interface and not the facade itself. The failed continuation runs
    // within the call, and the other two may be null.
    GameServices::Get<IVideoAds>().PlayMovie(nullptr, nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
}

TEST_F(AdMobManagerTest, TheAlwaysSkipSwitchSkipsWithoutAVideo) {
    Started();
    // Set after the loads have filled, so the skip comes from the switch and not from a lack of
    // ads.
    engine::Preferences::Instance().SetInt("btnAlwaysSkip", 1);
    int skipped = 0;
    VideoAdManager::Instance()->playMovie(
        VideoAdManager::VideoType::None, nullptr, [&] { ++skipped; }, nullptr);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(ads->FullScreenAd(), 0);
}

TEST_F(AdMobManagerTest, AReturnToTheTitleRemovesBannerAndRectangleUntilApplyBanner) {
    // The rectangle is not shown before the tutorial is finished.
    PlayerManager::SaveTutorialFinish();
    AdMobManager& manager = Started();
    manager.ApplyBanner();
    Frame();
    EXPECT_TRUE(ads->IsBannerVisible());
    manager.SettingRectangle(AdMobManager::AdRectangleType::Transition);
    Frames(1.0f);
    EXPECT_TRUE(manager.IsShowRectangle());
    EXPECT_TRUE(ads->IsRectangleVisible());

    // The listeners have run by the time Raise returns, so the checks follow without a frame.
    GameEvents::TitleBack().Raise();
    EXPECT_TRUE(manager.IsDeleteAds());
    EXPECT_TRUE(manager.IsDeleteAdProperty().Value());
    EXPECT_FALSE(ads->IsBannerVisible());
    EXPECT_FALSE(ads->IsRectangleVisible());
    EXPECT_FALSE(manager.IsShowRectangle());

    manager.ApplyBanner();
    Frame();
    EXPECT_FALSE(manager.IsDeleteAdProperty().Value());
    EXPECT_TRUE(ads->IsBannerVisible());
}

TEST_F(AdMobManagerTest, TheRectangleWaitsForTheTutorialAndRetriesAFailedLoad) {
    AdMobManager& manager = Started();
    manager.SettingRectangle(AdMobManager::AdRectangleType::Transition);
    EXPECT_EQ(Count(AdCall::Kind::CreateBannerView, AdFormat::Rectangle), 0);

    PlayerManager::SaveTutorialFinish();
    // Applies to the next rectangle load; the one after it fills again.
    ads->QueueLoadResult(AdFormat::Rectangle, false);
    manager.SettingRectangle(AdMobManager::AdRectangleType::Transition);
    Frame();
    EXPECT_FALSE(manager.IsShowRectangle());
    manager.SettingRectangle(AdMobManager::AdRectangleType::Transition);
    Frames(1.0f);
    EXPECT_EQ(Count(AdCall::Kind::CreateBannerView, AdFormat::Rectangle), 2);
    EXPECT_TRUE(manager.IsShowRectangle());
    manager.CloseRectangle();
    EXPECT_FALSE(ads->IsRectangleVisible());
    // The loaded view is kept for the next hit, shown after its delays.
    manager.SettingRectangle(AdMobManager::AdRectangleType::Transition);
    // 0.3 seconds are still within the delays; with the 0.6 below, 0.9 have passed and the view is
    // up.
    Frame(0.3f);
    EXPECT_FALSE(ads->IsRectangleVisible());
    Frames(0.6f);
    EXPECT_TRUE(ads->IsRectangleVisible());
    EXPECT_EQ(Count(AdCall::Kind::CreateBannerView, AdFormat::Rectangle), 2);
}

TEST_F(AdMobManagerTest, BannerHeightFollowsTheStandardBanner) {
    struct Case {
        int width;
        int height;
    };
    // The height does not grow with the width: 720 and 1440 both give 100, while 1064 and 908 give
    // 99.
    for (const Case& c : {Case{720, 100}, Case{1080, 100}, Case{1440, 100}, Case{1064, 99}, Case{908, 99}}) {
        EXPECT_EQ(AdMobManager::GetBannerHeight(c.width), c.height) << c.width;
    }
}

} // namespace
} // namespace game::test
