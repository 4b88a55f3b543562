#pragma once

#include "platform/AdService.h"
#include "platform/AppAnalytics.h"
#include "platform/Attribution.h"
#include "platform/DesktopServices.h"
#include "platform/EngineAnalytics.h"
#include "platform/FakeServices.h"
#include "platform/LocalNotifications.h"
#include "platform/PackageInfo.h"
#include "platform/PushMessaging.h"
#include "platform/Reachability.h"
#include "platform/ShareSheet.h"
#include "platform/Store.h"
#include "platform/SystemIntents.h"
#include "platform/TimeZoneProvider.h"
#include "platform/WebView.h"

#include <memory>
#include <string>

namespace platform {

// The process-wide registry of the platform services, used on the main
// thread. The app installs the desktop ones at start-up, tests install
// fakes; until something is installed, the first use installs fakes, so
// nothing leaves the process by accident.
class Services {
public:
    static ::platform::AdService& Ads();
    static ::platform::EngineAnalytics& EngineAnalytics();
    static ::platform::AppAnalytics& AppAnalytics();
    static ::platform::Attribution& Attribution();
    static ::platform::PushMessaging& Push();
    static ::platform::LocalNotifications& Notifications();
    static ::platform::WebView& WebView();
    static ::platform::ShareSheet& Share();
    static ::platform::SystemIntents& Intents();
    static ::platform::PackageInfo& Package();
    static ::platform::Reachability& Reachability();
    static ::platform::TimeZoneProvider& TimeZone();
    static ::platform::Store& Store();

    static DesktopServices InstallDesktop();
    static FakeServices InstallFakes();
    // The installed fakes (empty pointers when the services are not fakes).
    static FakeServices Fakes();

    // Replaces one service.
    static void SetAds(std::shared_ptr<::platform::AdService> ads);
    static void SetNotifications(std::shared_ptr<::platform::LocalNotifications> notifications);
    static void SetTimeZone(std::shared_ptr<::platform::TimeZoneProvider> zone);
    static void SetStore(std::shared_ptr<::platform::Store> store);
    // Stands in a named zone for the device's; false (zone unchanged) when
    // the name is unknown.
    static bool UseTimeZone(const std::string& name);

    // Raises every service's queued results and events: once a frame.
    static void Pump(float unscaledDeltaTime);

    // Forgets every service (the next use installs fakes).
    static void Reset();
};

} // namespace platform
