/*
 * Drives the desktop ad service with hand-fed time and checks the events, screen areas and tap
 * handling of its placeholder ads. Listeners append event names to one list, so a test can compare
 * a whole sequence at once. Events are reported from Pump, so a test runs time, or a pump of zero
 * seconds, before it looks at the list. The screen is 720 by 1280 pixels at scale 2, which doubles
 * ad sizes on screen.
 */
#include "platform/DesktopAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AdEvent;
using platform::AdFormat;
using platform::AdHandle;
using platform::AdPlaceholder;
using platform::AdPosition;
using platform::DesktopAds;

namespace {

class DesktopAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads.SetScreenSize(720, 1280);
        ads.SetDeviceScale(2.0f);
    }

    platform::AdListener Record() {
        // The listener holds the fixture by pointer and stores only the event type, so events of
        // several ads in one test would mix in the list.
        return [this](const AdEvent& event) { events.push_back(platform::ToString(event.type)); };
    }

    // Runs frames of dt seconds until the time has passed.
    void Run(float seconds, float dt = 0.25f) {
        // The small margin stops float rounding from adding a frame: 1 second in steps of 0.25 is
        // 4 pumps, not 5. A time that is no multiple of dt overshoots by part of a frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            ads.Pump(dt);
        }
    }

    AdPlaceholder FullScreen() const {
        for (const AdPlaceholder& p : ads.Placeholders()) {
            if (p.format == AdFormat::Interstitial || p.format == AdFormat::Rewarded) {
                return p;
            }
        }
        // With no full-screen ad the result is a default placeholder, which TapClose tells apart
        // by its empty close button.
        return {};
    }

    void TapClose() {
        const AdPlaceholder::Rect close = FullScreen().closeButton;
        // ASSERT returns from this helper only; the calling test carries on after the failure.
        ASSERT_FALSE(close.IsEmpty());
        EXPECT_TRUE(ads.HandleTap(close.x + close.width / 2, close.y + close.height / 2));
    }

    DesktopAds ads;
    std::vector<std::string> events;
};

} // namespace

TEST_F(DesktopAdsTest, LoadsFillAfterTheLoadDelay) {
    const AdHandle inter = ads.LoadInterstitial("unit", Record());
    // Stops a quarter second short, so the single frame run below is the one that delivers the
    // fill.
    Run(DesktopAds::kLoadSeconds - 0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.CanShow(inter));
    Run(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded"}));
    EXPECT_TRUE(ads.CanShow(inter));
}

TEST_F(DesktopAdsTest, BannerIsAStripOfItsHeightAtTheBottom) {
    const platform::AdSize size = ads.AdaptiveBannerSize();
    // 720 pixels at scale 2 are 360 units.
    EXPECT_EQ(size.width, 360);
    EXPECT_EQ(size.height, 56);
    const AdHandle banner =
        ads.CreateBannerView(AdFormat::Banner, "unit", size, AdPosition::Bottom, Record());
    ads.LoadBanner(banner);
    Run(1.0f);
    const auto placeholders = ads.Placeholders();
    ASSERT_EQ(placeholders.size(), 1u);
    // 56 units at scale 2 are 112 pixels, so the strip starts at y 1168.
    EXPECT_FLOAT_EQ(placeholders[0].area.height, 112.0f);
    EXPECT_FLOAT_EQ(placeholders[0].area.y, 1280.0f - 112.0f);
    EXPECT_FLOAT_EQ(placeholders[0].area.width, 720.0f);
    EXPECT_NE(placeholders[0].label.find("360x56"), std::string::npos);
    ads.Hide(banner);
    EXPECT_TRUE(ads.Placeholders().empty());
}

TEST_F(DesktopAdsTest, RectangleIsCentred) {
    const AdHandle rect = ads.CreateBannerView(AdFormat::Rectangle, "unit", DesktopAds::MediumRectangleSize(),
                                               AdPosition::Center, Record());
    ads.LoadBanner(rect);
    Run(1.0f);
    const auto placeholders = ads.Placeholders();
    ASSERT_EQ(placeholders.size(), 1u);
    // The 300 by 250 rectangle covers 600 by 500 pixels, leaving 60 at each side and 390 above and
    // below.
    EXPECT_FLOAT_EQ(placeholders[0].area.x, (720.0f - 600.0f) / 2);
    EXPECT_FLOAT_EQ(placeholders[0].area.y, (1280.0f - 500.0f) / 2);
}

TEST_F(DesktopAdsTest, InterstitialTakesEveryTapAndClosesOnItsButton) {
    const AdHandle inter = ads.LoadInterstitial("unit", Record());
    Run(1.0f);
    ads.Show(inter);
    ads.Pump(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "Opened", "Impression"}));
    EXPECT_TRUE(ads.HandleTap(10.0f, 640.0f)) << "a tap beside the button is swallowed";
    ads.Pump(0.0f);
    // The swallowed tap raised no event of its own.
    EXPECT_EQ(events.size(), 3u);
    TapClose();
    ads.Pump(0.0f);
    EXPECT_EQ(events.back(), "Closed");
    EXPECT_TRUE(ads.Placeholders().empty());
    EXPECT_FALSE(ads.CanShow(inter)) << "an interstitial is shown once";
    // With no full-screen ad up, HandleTap returns false and the tap is left to the caller.
    EXPECT_FALSE(ads.HandleTap(10.0f, 640.0f));
}

TEST_F(DesktopAdsTest, RewardedVideoEarnsItsRewardWhenTheCountdownEnds) {
    const AdHandle reward = ads.LoadRewarded("unit", Record());
    Run(1.0f);
    ads.Show(reward);
    Run(1.0f);
    EXPECT_EQ(FullScreen().secondsLeft, 4);
    // Runs well past the end of the countdown: the earned reward does not close the ad, which
    // stays up until it is tapped.
    Run(DesktopAds::kRewardedSeconds);
    EXPECT_TRUE(FullScreen().rewardEarned);
    TapClose();
    ads.Pump(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "Opened", "Impression", "Rewarded", "Closed"}));
}

TEST_F(DesktopAdsTest, RewardedVideoClosedEarlyEarnsNothing) {
    const AdHandle reward = ads.LoadRewarded("unit", Record());
    Run(1.0f);
    ads.Show(reward);
    Run(2.0f);
    EXPECT_TRUE(ads.HandleBack());
    // Lets more than a full video length go by after the early close, to prove that no reward
    // turns up late.
    Run(DesktopAds::kRewardedSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "Opened", "Impression", "Closed"}));
}

TEST_F(DesktopAdsTest, ShowingWhatIsNotReadyFailsToShow) {
    const AdHandle inter = ads.LoadInterstitial("unit", Record());
    ads.Show(inter);
    // No time passes, so the load cannot finish and the failure is the only event.
    ads.Pump(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"FailedToShow"}));
}

TEST_F(DesktopAdsTest, DestroyedAdLeavesTheScreenSilently) {
    const AdHandle reward = ads.LoadRewarded("unit", Record());
    Run(1.0f);
    ads.Show(reward);
    // Destroyed before any pump, so even the opening that Show asked for is never reported.
    ads.Destroy(reward);
    Run(DesktopAds::kRewardedSeconds + 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded"}));
    EXPECT_TRUE(ads.Placeholders().empty());
}
