/*
 * Converts between two forms of one countdown, hearts with a timer and a single number of seconds
 * until full, and advances it by a second. The functions keep no state and read no clock, so the
 * caller holds the State and passes in the maximum.
 */
#include "game/gameplay/HeartStamina.h"

#include "game/framework/Constant.h"

#include <algorithm>

namespace game {

int HeartStamina::Maximum(int ownedUpgrades) {
    const int counted = std::clamp(ownedUpgrades, 0, Constant::HeartUpLimitMaxPurchasedCount);
    return Constant::DefaultHeartCount + Constant::HeartUpLimitAddValue * counted;
}

std::int64_t HeartStamina::SecondsUntilFull(State state, int maximum) {
    // With a maximum of 8, 5 hearts and 10 s on the timer, this is 2 * 30 + 10 = 70. The cast
    // makes the multiplication 64-bit.
    return static_cast<std::int64_t>(maximum - 1 - state.hearts) * Constant::HeartRecoverTimeSec +
           state.timer;
}

HeartStamina::State HeartStamina::FromSecondsUntilFull(std::int64_t secondsUntilFull, int maximum) {
    if (secondsUntilFull <= 0) {
        return {maximum, 0};
    }
    // 70 s at a maximum of 8 gives missing = 2, so 8 - 1 - 2 = 5 hearts, with 10 s left on the
    // timer.
    const std::int64_t missing = secondsUntilFull / Constant::HeartRecoverTimeSec;
    const std::int64_t hearts = std::max<std::int64_t>(0, maximum - 1 - missing);
    if (missing > maximum - 1) {
        // Further ahead than an empty stock needs: start a fresh countdown.
        return {0, Constant::HeartRecoverTimeSec};
    }
    return {static_cast<int>(hearts), static_cast<int>(secondsUntilFull % Constant::HeartRecoverTimeSec)};
}

HeartStamina::State HeartStamina::Tick(State state, int maximum) {
    // A timer of 0 or less on a stock that is not full counts as its last second, so the heart
    // comes on this tick.
    int timer = state.timer <= 0 ? 1 : state.timer;
    if (state.hearts >= maximum) {
        return {state.hearts, 0};
    }
    if (timer == 1) {
        const int hearts = state.hearts + 1;
        return {hearts, hearts >= maximum ? 0 : Constant::HeartRecoverTimeSec};
    }
    return {state.hearts, timer - 1};
}

} // namespace game
