#pragma once

#include "game/gameplay/LimeAnswer.h"
#include "game/gameplay/LimeType.h"
#include "game/gameplay/TalkState.h"

namespace game {

// The ending table: whether the answer to a chat step ends the chat, from
// the step's rule, the answer's rating and the gauge after that answer.
class LimeEnding {
public:
    // The gauge a date end needs.
    static constexpr float kDateEndGauge = 0.8f;

    // The ending state, or Wait when the chat goes on. A rule outside the
    // table reads as Normal.
    static TalkState Decide(LimeType type, LimeAnswer answer, float gaugeAfter);
    // A step whose rule can end the chat.
    static bool IsWarningStep(LimeType type) { return type != LimeType::Normal; }
};

} // namespace game
