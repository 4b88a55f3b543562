/*
 * Follows a notification's life by moving its id between pending_ and delivered_. Schedule puts it
 * in the first, Deliver moves it to the second, and Cancel and CancelAll take it out of both, so
 * an id is in one of them at most. Permission requests are answered at once from the scripted
 * answer_.
 */
#include "platform/FakeNotifications.h"

#include <algorithm>

namespace platform {

void FakeNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    // A known id is overwritten where it stands, so the list keeps the order of first
    // registration.
    if (same != channels_.end()) {
        *same = channel;
    } else {
        channels_.push_back(channel);
    }
}

void FakeNotifications::Schedule(const LocalNotification& notification) {
    auto same = std::find_if(pending_.begin(), pending_.end(),
                             [&](const LocalNotification& n) { return n.id == notification.id; });
    if (same != pending_.end()) {
        *same = notification;
    } else {
        pending_.push_back(notification);
    }
    // Scheduling an id that was already shown makes it pending again, and the old delivery must
    // not linger.
    delivered_.erase(notification.id);
}

NotificationStatus FakeNotifications::Status(int id) const {
    if (std::any_of(pending_.begin(), pending_.end(),
                    [&](const LocalNotification& n) { return n.id == id; })) {
        return NotificationStatus::Scheduled;
    }
    return delivered_.count(id) ? NotificationStatus::Delivered : NotificationStatus::Unknown;
}

void FakeNotifications::Cancel(int id) {
    // Noted even for an unknown id, so a test sees the attempt itself.
    cancelled_.push_back(id);
    std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == id; });
    delivered_.erase(id);
}

void FakeNotifications::CancelAll() {
    ++cancelAllCount_;
    pending_.clear();
    delivered_.clear();
}

void FakeNotifications::RequestPermission(std::function<void(PermissionResult)> answer) {
    ++permissionRequests_;
    // Set before the callback, so HasPermission is already true inside it. A denial leaves an
    // earlier grant in place.
    if (answer_ == PermissionResult::Granted) {
        granted_ = true;
    }
    if (answer) {
        answer(answer_);
    }
}

void FakeNotifications::Deliver(int id) {
    // The change in size tells whether the id was pending; one that wasn't stays Unknown, or
    // Delivered if shown before.
    const auto before = pending_.size();
    std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == id; });
    if (pending_.size() != before) {
        delivered_[id] = NotificationStatus::Delivered;
    }
}

} // namespace platform
