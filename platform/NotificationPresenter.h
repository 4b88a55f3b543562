#pragma once

#include "platform/LocalNotification.h"

namespace platform {

// Puts a notification that has fallen due in front of the player.
class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;
    virtual void Present(const LocalNotification& notification) = 0;
};

} // namespace platform
