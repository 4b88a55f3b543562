#pragma once

#include <date/date.h>

#include <chrono>
#include <string>

namespace platform {

// One scheduled local notification. The fire time is a local date-time
// (wall clock of the device's zone), kept exactly as the game passed it.
struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    date::local_seconds fireTime{};
    std::string smallIcon;
    std::string largeIcon;
    int number = 0;
    // "#rrggbb".
    std::string color;
    // The whole text shows when expanded.
    bool bigText = false;

    bool operator==(const LocalNotification&) const = default;
};

} // namespace platform
