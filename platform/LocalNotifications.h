#pragma once

#include "platform/LocalNotification.h"
#include "platform/NotificationChannel.h"
#include "platform/NotificationStatus.h"
#include "platform/PermissionResult.h"

#include <functional>
#include <vector>

namespace platform {

// The device's local-notification service.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules under the notification's id; a pending one with that id is
    // replaced.
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual NotificationStatus Status(int id) const = 0;
    virtual void Cancel(int id) = 0;
    // Every scheduled and every shown notification of the app.
    virtual void CancelAll() = 0;
    virtual std::vector<LocalNotification> Pending() const = 0;

    // The OS API level (0 when unknown).
    virtual int ApiLevel() const = 0;
    virtual bool HasPermission() const = 0;
    // answer runs on the main thread (possibly at once).
    virtual void RequestPermission(std::function<void(PermissionResult)> answer) = 0;

    // Shows what has fallen due; the main loop calls it once a frame.
    virtual void Pump() {}
};

} // namespace platform
