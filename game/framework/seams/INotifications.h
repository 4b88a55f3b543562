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
    // A tester's notification on the regular channel, at a time of the game clock.
    virtual void ScheduleTest(const std::string& title, const std::string& text, const engine::DateTime& at) {
        (void)title;
        (void)text;
        (void)at;
    }
    // A tester's regular reminder: the line of a character drawn at random, with the nickname put in.
    virtual void ScheduleRegularTest(const engine::DateTime& at) { (void)at; }
    // The regular reminders, on going to the background.
    virtual void SendRegular() {}
    // The due-reply notifications, none sooner than shortestDelaySeconds.
    virtual void SendNewMessage(int shortestDelaySeconds) { (void)shortestDelaySeconds; }
};

} // namespace game
