/*
 * Keeps one shared pointer per service in a single static registry and hands out references to
 * what they point at. The getters go through Installed(), which fills a registry that was never
 * set up with fakes first. The two install functions build a whole set of objects, clear the
 * registry and wire the set in, and return the concrete objects to the caller. The setters swap
 * one entry of whatever is installed, so they belong after an install, which would discard the
 * swap.
 */
#include "platform/Services.h"

#include "platform/DesktopIntents.h"
#include "platform/DesktopPackageInfo.h"
#include "platform/DesktopReachability.h"
#include "platform/DesktopWebView.h"
#include "platform/SystemTimeZone.h"

namespace platform {
namespace {

// The service pointers are null until installed is true, and after that they are dereferenced
// without a check. Several may point at one object that implements several interfaces.
struct Registry {
    std::shared_ptr<::platform::AdService> ads;
    std::shared_ptr<::platform::EngineAnalytics> engineAnalytics;
    std::shared_ptr<::platform::AppAnalytics> appAnalytics;
    std::shared_ptr<::platform::Attribution> attribution;
    std::shared_ptr<::platform::PushMessaging> push;
    std::shared_ptr<::platform::LocalNotifications> notifications;
    std::shared_ptr<::platform::WebView> webView;
    std::shared_ptr<::platform::ShareSheet> share;
    std::shared_ptr<::platform::SystemIntents> intents;
    std::shared_ptr<::platform::PackageInfo> package;
    std::shared_ptr<::platform::Reachability> reachability;
    std::shared_ptr<::platform::TimeZoneProvider> timeZone;
    std::shared_ptr<::platform::Store> store;
    FakeServices fakes;
    bool installed = false;
};

// The static is built on the first call, so the registry does not depend on the order in which
// globals are constructed.
Registry& State() {
    static Registry registry;
    return registry;
}

// InstallFakes works through State(), not through this function; otherwise the two would call each
// other without end.
Registry& Installed() {
    Registry& registry = State();
    if (!registry.installed) {
        Services::InstallFakes();
    }
    return registry;
}

} // namespace

::platform::AdService& Services::Ads() {
    return *Installed().ads;
}
::platform::EngineAnalytics& Services::EngineAnalytics() {
    return *Installed().engineAnalytics;
}
::platform::AppAnalytics& Services::AppAnalytics() {
    return *Installed().appAnalytics;
}
::platform::Attribution& Services::Attribution() {
    return *Installed().attribution;
}
::platform::PushMessaging& Services::Push() {
    return *Installed().push;
}
::platform::LocalNotifications& Services::Notifications() {
    return *Installed().notifications;
}
::platform::WebView& Services::WebView() {
    return *Installed().webView;
}
::platform::ShareSheet& Services::Share() {
    return *Installed().share;
}
::platform::SystemIntents& Services::Intents() {
    return *Installed().intents;
}
::platform::PackageInfo& Services::Package() {
    return *Installed().package;
}
::platform::Reachability& Services::Reachability() {
    return *Installed().reachability;
}
::platform::TimeZoneProvider& Services::TimeZone() {
    return *Installed().timeZone;
}
::platform::Store& Services::Store() {
    return *Installed().store;
}

DesktopServices Services::InstallDesktop() {
    DesktopServices desktop;
    desktop.ads = std::make_shared<DesktopAds>();
    desktop.analytics = std::make_shared<DesktopAnalytics>();
    desktop.notifications = std::make_shared<DesktopNotifications>();
    desktop.share = std::make_shared<DesktopShareSheet>();
    desktop.store = std::make_shared<DesktopStore>();

    Registry& r = State();
    // Starting from a fresh registry also drops fakes from an earlier install, so Fakes() then
    // returns empty pointers.
    r = Registry{};
    r.ads = desktop.ads;
    // One analytics object takes four roles, so the caller reaches all of them through
    // desktop.analytics.
    r.engineAnalytics = desktop.analytics;
    r.appAnalytics = desktop.analytics;
    r.attribution = desktop.analytics;
    r.push = desktop.analytics;
    r.notifications = desktop.notifications;
    r.webView = std::make_shared<DesktopWebView>();
    r.share = desktop.share;
    r.intents = std::make_shared<DesktopIntents>();
    r.package = std::make_shared<DesktopPackageInfo>();
    r.reachability = std::make_shared<DesktopReachability>();
    r.timeZone = std::make_shared<SystemTimeZone>();
    r.store = desktop.store;
    r.installed = true;
    return desktop;
}

FakeServices Services::InstallFakes() {
    FakeServices fakes;
    fakes.ads = std::make_shared<FakeAds>();
    fakes.analytics = std::make_shared<FakeAnalytics>();
    fakes.notifications = std::make_shared<FakeNotifications>();
    fakes.device = std::make_shared<FakeDevice>();
    fakes.timeZone = std::make_shared<NamedTimeZone>("UTC");
    fakes.store = std::make_shared<FakeStore>();

    Registry& r = State();
    // Services swapped in by a setter before this are dropped too; each install starts from a full
    // default set.
    r = Registry{};
    r.ads = fakes.ads;
    r.engineAnalytics = fakes.analytics;
    r.appAnalytics = fakes.analytics;
    r.attribution = fakes.analytics;
    r.push = fakes.analytics;
    r.notifications = fakes.notifications;
    // One fake device stands behind the web view, share sheet, intents, package info and
    // reachability.
    r.webView = fakes.device;
    r.share = fakes.device;
    r.intents = fakes.device;
    r.package = fakes.device;
    r.reachability = fakes.device;
    r.timeZone = fakes.timeZone;
    r.store = fakes.store;
    r.fakes = fakes;
    r.installed = true;
    return fakes;
}

// Uses State() so that asking does not install anything.
FakeServices Services::Fakes() {
    return State().fakes;
}

// A null pointer is ignored, which keeps the getters' unchecked dereference valid. On an empty
// registry the fakes are installed first and then this one entry is replaced.
void Services::SetAds(std::shared_ptr<::platform::AdService> ads) {
    if (ads) {
        Installed().ads = std::move(ads);
    }
}

void Services::SetStore(std::shared_ptr<::platform::Store> store) {
    if (store) {
        Installed().store = std::move(store);
    }
}

void Services::SetNotifications(std::shared_ptr<::platform::LocalNotifications> notifications) {
    if (notifications) {
        Installed().notifications = std::move(notifications);
    }
}

void Services::SetTimeZone(std::shared_ptr<::platform::TimeZoneProvider> zone) {
    if (zone) {
        Installed().timeZone = std::move(zone);
    }
}

// The zone is checked before the swap, so an unknown name leaves the current zone in place.
bool Services::UseTimeZone(const std::string& name) {
    auto zone = std::make_shared<NamedTimeZone>(name);
    if (!zone->IsValid()) {
        return false;
    }
    SetTimeZone(zone);
    return true;
}

// Ads come first, then analytics callbacks, push messages and notifications. The analytics and
// push entries may be the same object, pumped once through each interface.
void Services::Pump(float unscaledDeltaTime) {
    Registry& r = Installed();
    r.ads->Pump(unscaledDeltaTime);
    r.appAnalytics->PumpCallbacks();
    r.push->PumpMessages();
    r.notifications->Pump();
}

// Releases only the registry's share: an object lives on while a caller holds a pointer to it, but
// a reference from a getter does not keep it alive.
void Services::Reset() {
    State() = Registry{};
}

} // namespace platform
