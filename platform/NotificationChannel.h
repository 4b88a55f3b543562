#pragma once

#include <string>

namespace platform {

// A notification channel as the device lists it in its settings.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // 3 is the default importance.
    int importance = 3;

    bool operator==(const NotificationChannel&) const = default;
};

} // namespace platform
