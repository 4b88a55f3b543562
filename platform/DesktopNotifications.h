#pragma once

#include "platform/LocalNotifications.h"
#include "platform/NotificationPresenter.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace platform {

// Local notifications on the desktop. The schedule (channels, pending
// notifications, the permission) lives in a JSON file in the data folder, so
// it outlives the process; while the game runs, Pump shows what has fallen
// due through the presenter and moves it to the shown list.
class DesktopNotifications : public LocalNotifications {
public:
    using Clock = std::function<date::sys_seconds()>;

    // The file "notifications.json" in the data folder, notify-send, and the
    // device's clock.
    DesktopNotifications();
    DesktopNotifications(std::string path, std::unique_ptr<NotificationPresenter> presenter, Clock now);

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification) override;
    NotificationStatus Status(int id) const override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<LocalNotification> Pending() const override { return pending_; }
    int ApiLevel() const override { return kApiLevel; }
    bool HasPermission() const override { return granted_; }
    void RequestPermission(std::function<void(PermissionResult)> answer) override;
    void Pump() override;

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::string& Path() const { return path_; }

    // The level the desktop reports: new enough to ask for the permission.
    static constexpr int kApiLevel = 33;

private:
    void Load();
    void Save() const;

    std::string path_;
    std::unique_ptr<NotificationPresenter> presenter_;
    Clock now_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    std::set<int> shown_;
    bool granted_ = false;
};

} // namespace platform
