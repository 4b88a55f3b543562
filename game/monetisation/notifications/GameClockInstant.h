#pragma once

#include "engine/util/DateTime.h"

#include <date/date.h>

#include <functional>

namespace game {

// Turns a time on the game clock into the absolute instant the device
// schedules. The game clock runs in the zone captured at the first run and
// may be set apart from the device's clock (a debug date, a device clock that
// is off), so the instant is the device's now plus the game-clock span until
// the time, both ends read in the captured zone (a daylight change in
// between counts).
class GameClockInstant {
public:
    using DeviceClock = std::function<date::sys_seconds()>;

    static date::sys_seconds ToInstant(const engine::DateTime& gameTime);
    // The device's clock (tests set a fixed one; empty restores the system's).
    static void SetDeviceClock(DeviceClock clock);
};

} // namespace game
