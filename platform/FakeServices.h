#pragma once

#include "platform/FakeAds.h"
#include "platform/FakeAnalytics.h"
#include "platform/FakeDevice.h"
#include "platform/FakeNotifications.h"
#include "platform/FakeStore.h"
#include "platform/NamedTimeZone.h"

#include <memory>

namespace platform {

// The fakes that Services::InstallFakes put in place, for tests to script
// and read.
struct FakeServices {
    std::shared_ptr<FakeAds> ads;
    std::shared_ptr<FakeAnalytics> analytics;
    std::shared_ptr<FakeNotifications> notifications;
    std::shared_ptr<FakeDevice> device;
    std::shared_ptr<NamedTimeZone> timeZone;
    std::shared_ptr<FakeStore> store;
};

} // namespace platform
