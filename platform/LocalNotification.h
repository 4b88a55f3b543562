#pragma once

#include <date/date.h>

#include <chrono>
#include <string>

namespace platform {

// One scheduled local notification. The fire time is an absolute instant
// (UTC), so neither the device's zone nor a clock set apart from it moves it.
struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    date::sys_seconds fireTime{};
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
