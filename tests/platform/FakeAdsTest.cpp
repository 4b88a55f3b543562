/*
 * Pins down the scripted ad service that other tests can put in place of real ads. Calls go into a
 * journal at once, while load results and events wait in a queue until Pump hands them to the
 * listeners in order. Queued results, a default fill, manual initialisation and a can-show
 * override steer the outcome. Many checks are therefore made on both sides of a pump, to prove at
 * which point a change takes effect.
 */
#include "platform/FakeAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AdCall;
using platform::AdEvent;
using platform::AdFormat;
using platform::AdHandle;
using platform::AdPosition;
using platform::FakeAds;

namespace {

// Collects the events of ads as "handle:Type" in arrival order.
struct EventLog {
    std::vector<std::string> lines;

    // The listener keeps a pointer to this log, so the log must stay in place while its ads can
    // still be pumped. The name is copied, so a temporary will do.
    platform::AdListener For(const std::string& name) {
        return [this, name](const AdEvent& event) {
            lines.push_back(name + ":" + platform::ToString(event.type));
        };
    }
};

} // namespace

TEST(FakeAds, ResultsAndEventsArriveOnlyFromPumpInOrder) {
    FakeAds ads;
    EventLog log;
    bool initialised = false;
    ads.Initialize([&] { initialised = true; });
    const AdHandle inter = ads.LoadInterstitial("inter-unit", log.For("inter"));
    const AdHandle reward = ads.LoadRewarded("reward-unit", log.For("reward"));
    EXPECT_FALSE(initialised);
    EXPECT_TRUE(log.lines.empty());

    ads.Pump();
    EXPECT_TRUE(initialised);
    // Results of different ads come in the order of their load calls, not grouped by format.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"inter:Loaded", "reward:Loaded"}));
    EXPECT_TRUE(ads.CanShow(inter));
    EXPECT_TRUE(ads.CanShow(reward));
}

TEST(FakeAds, RewardArrivesBeforeCloseAndFullScreenEndsAtClose) {
    FakeAds ads;
    EventLog log;
    const AdHandle reward = ads.LoadRewarded("unit", log.For("r"));
    ads.Pump();
    ads.Show(reward);
    // Show takes the screen and spends the ad at once; only its events wait for the pump.
    EXPECT_EQ(ads.FullScreenAd(), reward);
    EXPECT_FALSE(ads.CanShow(reward)) << "a shown ad is spent";

    // The flag decides whether a reward is earned. The play-through is queued, so the ad keeps the
    // screen until the pump reaches its close.
    ads.PlayThrough(reward, true);
    EXPECT_EQ(ads.FullScreenAd(), reward) << "nothing happens before the pump";
    ads.Pump();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"r:Loaded", "r:Opened", "r:Impression", "r:Rewarded", "r:Closed"}));
    // Handle 0 stands for no ad.
    EXPECT_EQ(ads.FullScreenAd(), 0);
}

TEST(FakeAds, QueuedLoadResultsPerFormatThenDefault) {
    FakeAds ads;
    std::vector<std::string> messages;
    auto listener = [&](const AdEvent& event) {
        // The message is kept in brackets, so a fill reads "Loaded()" and a failure shows its
        // reason.
        messages.push_back(std::string(platform::ToString(event.type)) + "(" + event.message + ")");
    };
    // Queued results belong to one format and are used up in order: the first rewarded load times
    // out, the second fills, and the third finds the queue empty and takes the default. The
    // interstitial does not touch this queue.
    ads.QueueLoadResult(AdFormat::Rewarded, false, "timeout");
    ads.QueueLoadResult(AdFormat::Rewarded, true);
    ads.SetDefaultFill(false);
    ads.LoadInterstitial("i", listener); // no queued result: the default
    ads.LoadRewarded("r", listener);
    ads.LoadRewarded("r", listener);
    ads.LoadRewarded("r", listener);
    ads.Pump();
    EXPECT_EQ(messages, (std::vector<std::string>{"FailedToLoad(No fill)", "FailedToLoad(timeout)",
                                                  "Loaded()", "FailedToLoad(No fill)"}));
}

TEST(FakeAds, DestroyedAdRaisesNothingMore) {
    FakeAds ads;
    EventLog log;
    const AdHandle inter = ads.LoadInterstitial("unit", log.For("i"));
    // Destroying the ad discards the Loaded event still in the queue, and the Fire that follows is
    // ignored too.
    ads.Destroy(inter);
    ads.Fire(inter, AdEvent::Type::Opened);
    ads.Pump();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(ads.IsDestroyed(inter));
    EXPECT_FALSE(ads.CanShow(inter));
}

TEST(FakeAds, EventsPostedByAHandlerWaitForTheNextPump) {
    FakeAds ads;
    EventLog log;
    AdHandle second = 0;
    // The handler calls back into the service from inside Pump. Its new load must wait for the
    // next pump, or a handler that keeps loading could hold one pump in an endless loop.
    const AdHandle first = ads.LoadInterstitial("unit", [&](const AdEvent& event) {
        log.lines.push_back(std::string("first:") + platform::ToString(event.type));
        if (event.type == AdEvent::Type::Closed) {
            second = ads.LoadInterstitial("unit", log.For("second"));
        }
    });
    ads.Pump();
    ads.Show(first);
    ads.PlayThrough(first, false);
    ads.Pump();
    // A handle other than 0 proves that the Closed branch ran; the log still ends with the first
    // ad because the second has only been queued.
    ASSERT_NE(second, 0);
    EXPECT_EQ(log.lines.back(), "first:Closed");
    ads.Pump();
    EXPECT_EQ(log.lines.back(), "second:Loaded");
}

TEST(FakeAds, JournalAndScreenFollowBannerCalls) {
    FakeAds ads;
    ads.SetApplicationVolume(0.25f);
    // Banners may go without a listener; the pump must still apply their fill.
    const AdHandle banner = ads.CreateBannerView(AdFormat::Banner, "banner-unit", ads.AdaptiveBannerSize(),
                                                 AdPosition::Bottom, nullptr);
    const AdHandle rect =
        ads.CreateBannerView(AdFormat::Rectangle, "rect-unit", platform::AdService::MediumRectangleSize(),
                             AdPosition::Center, nullptr);
    ads.LoadBanner(banner);
    ads.LoadBanner(rect);
    EXPECT_FALSE(ads.IsBannerVisible()) << "nothing shows before the fill";
    ads.Pump();
    // A filled banner appears without a Show call. Hide, Show and Destroy then act at once, with
    // no pump in between.
    EXPECT_TRUE(ads.IsBannerVisible());
    EXPECT_TRUE(ads.IsRectangleVisible());
    ads.Hide(rect);
    EXPECT_FALSE(ads.IsRectangleVisible());
    ads.Show(rect);
    EXPECT_TRUE(ads.IsRectangleVisible());
    ads.Destroy(banner);
    EXPECT_FALSE(ads.IsBannerVisible());

    std::vector<AdCall::Kind> kinds;
    for (const AdCall& call : ads.Journal()) {
        kinds.push_back(call.kind);
    }
    using K = AdCall::Kind;
    // The journal lists commands in call order; pumps and questions such as IsBannerVisible leave
    // no entry.
    EXPECT_EQ(kinds, (std::vector<K>{K::SetVolume, K::CreateBannerView, K::CreateBannerView, K::LoadBanner,
                                     K::LoadBanner, K::Hide, K::Show, K::Destroy}));
    EXPECT_FLOAT_EQ(ads.Journal()[0].volume, 0.25f);
    // Entry 2 is the second CreateBannerView, after the volume and the banner.
    EXPECT_EQ(ads.Journal()[2].unitId, "rect-unit");
    EXPECT_EQ(ads.Journal()[2].size, (platform::AdSize{300, 250}));
    EXPECT_EQ(ads.Journal()[2].position, AdPosition::Center);
    EXPECT_EQ(ads.Latest(AdFormat::Rectangle), rect);
}

TEST(FakeAds, ManualInitializationAndCanShowOverride) {
    FakeAds ads;
    ads.SetManualInitialize(true);
    int completions = 0;
    ads.Initialize([&] { ++completions; });
    // In manual mode a pump alone completes nothing. CompleteInitialize releases the answer, and
    // the callback still waits for the pump after it.
    ads.Pump();
    EXPECT_EQ(completions, 0);
    ads.CompleteInitialize();
    ads.Pump();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ads.InitializeCount(), 1);

    const AdHandle inter = ads.LoadInterstitial("unit", nullptr);
    ads.Pump();
    // The override wins over the state of an ad that has loaded and would otherwise be ready.
    ads.SetCanShow(inter, false);
    EXPECT_FALSE(ads.CanShow(inter));
}
