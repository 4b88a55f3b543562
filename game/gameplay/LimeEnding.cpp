/*
 * Maps a rule, an answer and a gauge to an outcome without keeping any state. The answer is judged
 * first, and the gauge counts only under the two Under80 rules once the answer has passed. Those
 * two rules always end the chat, and only they can give DateEnd.
 */
#include "game/gameplay/LimeEnding.h"

namespace game {

namespace {

TalkState DateEndOrBadEnd2(float gaugeAfter) {
    // The bound is inclusive: exactly kDateEndGauge is a date end.
    return gaugeAfter >= LimeEnding::kDateEndGauge ? TalkState::DateEnd : TalkState::BadEnd2;
}

} // namespace

TalkState LimeEnding::Decide(LimeType type, LimeAnswer answer, float gaugeAfter) {
    const bool bad = answer == LimeAnswer::bad;
    const bool good = answer == LimeAnswer::good;
    switch (type) {
    case LimeType::BadLessBadEnd1:
        return bad ? TalkState::BadEnd1 : TalkState::Wait;
    case LimeType::GoodLessBadEnd1:
        return bad || good ? TalkState::BadEnd1 : TalkState::Wait;
    case LimeType::BadLessBadEnd2:
        return bad ? TalkState::BadEnd2 : TalkState::Wait;
    case LimeType::GoodLessBadEnd2:
        return bad || good ? TalkState::BadEnd2 : TalkState::Wait;
    case LimeType::BadLessOrUnder80BadEnd2:
        return bad ? TalkState::BadEnd2 : DateEndOrBadEnd2(gaugeAfter);
    case LimeType::GoodLessOrUnder80BadEnd2:
        // A good answer at gauge 0.95 is still BadEnd2; an excellent one at 0.95 gives DateEnd.
        return bad || good ? TalkState::BadEnd2 : DateEndOrBadEnd2(gaugeAfter);
    case LimeType::Normal:
    default:
        return TalkState::Wait;
    }
}

} // namespace game
