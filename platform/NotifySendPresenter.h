#pragma once

#include "platform/NotificationPresenter.h"

#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

// Shows notifications through the desktop's notification service with the
// notify-send program when it is on PATH, else writes them to the log. The
// program gets its arguments as an argument vector; no shell is involved.
class NotifySendPresenter : public NotificationPresenter {
public:
    NotifySendPresenter();
    ~NotifySendPresenter() override;
    NotifySendPresenter(const NotifySendPresenter&) = delete;
    NotifySendPresenter& operator=(const NotifySendPresenter&) = delete;

    void Present(const LocalNotification& notification) override;

    // The full path of an executable program on PATH, or "".
    static std::string FindOnPath(const std::string& program);

private:
    void ReapChildren();

    std::string program_;
    std::vector<pid_t> children_;
};

} // namespace platform
