/*
 * Registers the notification schedule and the device info with GameServices under their
 * interfaces, so callers reach them without knowing the concrete classes.
 */
#include "game/monetisation/notifications/NotificationsModule.h"

#include "game/framework/seams/GameServices.h"
#include "game/monetisation/notifications/NotificationService.h"
#include "game/monetisation/notifications/PlatformDeviceInfo.h"

#include <memory>

namespace game {

void NotificationsModule::Register() {
    GameServices::Register<INotifications>(std::make_shared<NotificationService>());
    GameServices::Register<IDeviceInfo>(std::make_shared<PlatformDeviceInfo>());
}

} // namespace game
