#pragma once

#include "platform/LocalNotifications.h"

#include <map>
#include <string>

namespace platform {

// The recording local-notification service of tests: the pending list in
// scheduling order, a settable permission answer and API level.
class FakeNotifications : public LocalNotifications {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification) override;
    NotificationStatus Status(int id) const override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<LocalNotification> Pending() const override { return pending_; }
    int ApiLevel() const override { return apiLevel_; }
    bool HasPermission() const override { return granted_; }
    void RequestPermission(std::function<void(PermissionResult)> answer) override;

    void SetApiLevel(int level) { apiLevel_ = level; }
    void SetPermissionGranted(bool granted) { granted_ = granted; }
    // How the next requests are answered (Granted unless set).
    void SetPermissionAnswer(PermissionResult answer) { answer_ = answer; }
    // Marks a pending notification as shown, as if its time had come.
    void Deliver(int id);

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    int PermissionRequests() const { return permissionRequests_; }
    int CancelAllCount() const { return cancelAllCount_; }
    const std::vector<int>& Cancelled() const { return cancelled_; }

private:
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    std::map<int, NotificationStatus> delivered_;
    std::vector<int> cancelled_;
    PermissionResult answer_ = PermissionResult::Granted;
    int apiLevel_ = 33;
    int permissionRequests_ = 0;
    int cancelAllCount_ = 0;
    bool granted_ = false;
};

} // namespace platform
