#pragma once

#include "platform/DesktopAds.h"
#include "platform/DesktopAnalytics.h"
#include "platform/DesktopNotifications.h"
#include "platform/DesktopShareSheet.h"
#include "platform/DesktopStore.h"

#include <memory>

namespace platform {

// The desktop services that Services::InstallDesktop put in place; the app
// feeds the ads its window size and taps and draws their placeholders.
struct DesktopServices {
    std::shared_ptr<DesktopAds> ads;
    std::shared_ptr<DesktopAnalytics> analytics;
    std::shared_ptr<DesktopNotifications> notifications;
    std::shared_ptr<DesktopShareSheet> share;
    std::shared_ptr<DesktopStore> store;
};

} // namespace platform
