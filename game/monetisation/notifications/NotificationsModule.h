#pragma once

namespace game {

// Local notifications: the schedule service (INotifications) and the
// device's API level (IDeviceInfo), which the notification service reports.
struct NotificationsModule {
    static void Register();
};

} // namespace game
