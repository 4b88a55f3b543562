/*
 * Checks the Services registry with fakes in place of the platform. Tests act through the static
 * accessors and then inspect the FakeServices handle, which points at the same objects. Because
 * the registry is global state, the fixture resets it after each test.
 */
#include "platform/Services.h"

#include <gtest/gtest.h>

using platform::Services;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void TearDown() override { Services::Reset(); }
};

} // namespace

TEST_F(ServicesTest, FirstUseInstallsFakes) {
    Services::Reset();
    // With nothing installed after the reset, this call has to set up the fakes itself; the single
    // recorded call shows they were reached.
    Services::Intents().OpenLink("https://example.com/");
    const platform::FakeServices fakes = Services::Fakes();
    ASSERT_TRUE(fakes.device);
    EXPECT_EQ(fakes.device->Calls().size(), 1u);
}

TEST_F(ServicesTest, AccessorsReachTheInstalledFakes) {
    const platform::FakeServices fakes = Services::InstallFakes();
    EXPECT_EQ(&Services::Ads(), fakes.ads.get());
    // One analytics fake stands behind several interfaces, so the cast selects the base part whose
    // address the accessor returns.
    EXPECT_EQ(&Services::EngineAnalytics(), static_cast<platform::EngineAnalytics*>(fakes.analytics.get()));
    EXPECT_EQ(&Services::Push(), static_cast<platform::PushMessaging*>(fakes.analytics.get()));
    EXPECT_EQ(&Services::Notifications(), fakes.notifications.get());
    EXPECT_EQ(&Services::Reachability(), static_cast<platform::Reachability*>(fakes.device.get()));

    Services::Attribution().TrackEvent("ab12cd");
    Services::EngineAnalytics().CustomEvent("Share", {{"Friend", std::int64_t{2}}});
    // Both interfaces write to one log in call order, so entry 0 is the attribution event.
    ASSERT_EQ(fakes.analytics->Log().size(), 2u);
    EXPECT_EQ(fakes.analytics->Log()[0].service, platform::AnalyticsRecord::Service::Attribution);
}

TEST_F(ServicesTest, PumpRaisesEveryServicesQueue) {
    const platform::FakeServices fakes = Services::InstallFakes();
    int done = 0;
    Services::Ads().Initialize([&] { ++done; });
    Services::AppAnalytics().CheckDependencies([&](const std::string&) { ++done; });
    Services::Push().SetMessageHandler([&](const platform::PushMessage&) { ++done; });
    fakes.analytics->DeliverMessage({});
    // Callbacks wait in queues until Pump, so the count goes from 0 straight to 3.
    EXPECT_EQ(done, 0);
    Services::Pump(0.016f);
    EXPECT_EQ(done, 3);
}

TEST_F(ServicesTest, InstallingAgainStartsFresh) {
    platform::FakeServices first = Services::InstallFakes();
    Services::Attribution().TrackEvent("ab12cd");
    platform::FakeServices second = Services::InstallFakes();
    EXPECT_NE(first.analytics, second.analytics);
    EXPECT_TRUE(second.analytics->Log().empty());
}
