/*
 * Answers the device's API level by asking the platform's notification service.
 */
#include "game/monetisation/notifications/PlatformDeviceInfo.h"

#include "platform/Services.h"

namespace game {

int PlatformDeviceInfo::ApiLevel() {
    return platform::Services::Notifications().ApiLevel();
}

} // namespace game
