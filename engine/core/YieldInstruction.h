#pragma once

#include <functional>

namespace engine {

// What a stepwise task waits for when it yields. Made by the Wait* helpers
// below: `co_yield WaitForSeconds(0.5f);`, `co_yield nullptr;` (next frame).
struct YieldInstruction {
    enum class Kind { NextFrame, EndOfFrame, Seconds, SecondsRealtime, FixedUpdate, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition; // for Until: resume once it returns true
};

inline YieldInstruction WaitForNextFrame() {
    return {};
}
inline YieldInstruction WaitForEndOfFrame() {
    return {YieldInstruction::Kind::EndOfFrame, 0.0, {}};
}
// Game time, follows the time scale.
inline YieldInstruction WaitForSeconds(double seconds) {
    return {YieldInstruction::Kind::Seconds, seconds, {}};
}
// Real time, ignores the time scale.
inline YieldInstruction WaitForSecondsRealtime(double seconds) {
    return {YieldInstruction::Kind::SecondsRealtime, seconds, {}};
}
inline YieldInstruction WaitForFixedUpdate() {
    return {YieldInstruction::Kind::FixedUpdate, 0.0, {}};
}
// Checked once a frame from the next frame on.
inline YieldInstruction WaitUntil(std::function<bool()> condition) {
    return {YieldInstruction::Kind::Until, 0.0, std::move(condition)};
}
inline YieldInstruction WaitWhile(std::function<bool()> condition) {
    return {YieldInstruction::Kind::Until, 0.0, [c = std::move(condition)] { return !c(); }};
}

} // namespace engine
