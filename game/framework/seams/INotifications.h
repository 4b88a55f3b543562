#pragma once

#include "engine/util/DateTime.h"
#include <string>

namespace game {

// The local notification schedule (monetisation). Unregistered: the neutral answers below.
class INotifications {
public:
    virtual ~INotifications() = default;
    // The channels and the permission, at every start-up.
    virtual void RegisterChannel() {}
    virtual void ScheduleSaleReminder(const std::string& title, const std::string& body,
                                      const engine::DateTime& at) {
        (void)title;
        (void)body;
        (void)at;
    }
    virtual void CancelAll() {}
    // The regular reminders, on going to the background.
    virtual void SendRegular() {}
    // The due-reply notifications, none sooner than shortestDelaySeconds.
    virtual void SendNewMessage(int shortestDelaySeconds) { (void)shortestDelaySeconds; }
};

} // namespace game
