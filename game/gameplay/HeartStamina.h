#pragma once

#include <cstdint>

namespace game {

// The arithmetic of the heart stamina: one heart every 30 s up to a maximum
// of 8, raised by 4 for each owned upgrade (at most two count).
class HeartStamina {
public:
    struct State {
        int hearts = 0;
        int timer = 0; // seconds until the next heart; 0 when full

        bool operator==(const State&) const = default;
    };

    static int Maximum(int ownedUpgrades);

    // Seconds from now until the hearts are full: the next heart after timer
    // seconds, then 30 s for each further one. Not above 0 when full.
    static std::int64_t SecondsUntilFull(State state, int maximum);

    // Hearts and timer when the hearts are full secondsUntilFull from now:
    // the maximum at or below 0 seconds; else one heart fewer for each
    // started 30 s, never below 0 (a clock set back can put the full time
    // further ahead than an empty stock needs).
    static State FromSecondsUntilFull(std::int64_t secondsUntilFull, int maximum);

    // One second of the countdown: a heart when the timer runs out, the timer
    // back at 30, or 0 when that heart filled the stock. hearts stays as it
    // is when already full (the caller stops the tick).
    static State Tick(State state, int maximum);
};

} // namespace game
