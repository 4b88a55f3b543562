/*
 * Plays a chat route without any screen: RunPath asks a callback for the answer to each step, adds
 * that answer's points through GaugeAfter, then lets EndingFor decide from the new gauge whether
 * the chat stops. GoodPathChoice is one such callback, and EndingName turns the result into text
 * for messages. Nothing is kept between calls.
 */
#include "tests/content/ChatRoute.h"

#include <cmath>

namespace content_check {

float GaugeAfter(float gauge, float add) {
    const float sum = gauge + add;
    // Rounding after each addition stops float drift from building up and brings a gauge of 0.8
    // back to exactly 0.8f, which the >= test in EndingFor relies on.
    float rounded = static_cast<float>(std::round(static_cast<double>(sum) * 1000.0) / 1000.0);
    if (rounded < 0.0f) {
        rounded = 0.0f;
    }
    if (rounded > 1.0f) {
        rounded = 1.0f;
    }
    return rounded;
}

Ending EndingFor(int limeType, int answer, float gauge) {
    const bool date = gauge >= 0.8f;
    switch (limeType) {
    case 1:
        return answer == kBad ? Ending::BadEnd1 : Ending::Continue;
    case 2:
        return answer == kExcellent ? Ending::Continue : Ending::BadEnd1;
    case 3:
        return answer == kBad ? Ending::BadEnd2 : Ending::Continue;
    case 4:
        return answer == kExcellent ? Ending::Continue : Ending::BadEnd2;
    case 5:
        return answer == kBad ? Ending::BadEnd2 : (date ? Ending::DateEnd : Ending::BadEnd2);
    case 6:
        return answer == kExcellent ? (date ? Ending::DateEnd : Ending::BadEnd2) : Ending::BadEnd2;
    default:
        return Ending::Continue;
    }
}

PathResult RunPath(const Json& steps, const std::function<int(int, const Json&)>& choose) {
    PathResult result;
    if (!steps.is_array()) {
        return result;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const Json& step = steps[i];
        const int answer = choose(static_cast<int>(i), step);
        const float point =
            static_cast<float>(NumberOr(Field(Item(Field(step, "answer"), answer), "point"), 0.0));
        // The points go in before the ending is judged, so a limeType 5 step reached at 0.72 and
        // answered good for 0.09 gives 0.81 and a DateEnd. A missing point adds 0.
        result.gauge = GaugeAfter(result.gauge, point);
        result.answered = static_cast<int>(i) + 1;
        result.ending = EndingFor(IntOr(Field(step, "limeType"), 0), answer, result.gauge);
        if (result.ending != Ending::Continue) {
            return result;
        }
    }
    return result;
}

int GoodPathChoice(int, const Json& step) {
    const int type = IntOr(Field(step, "limeType"), 0);
    return (type == 2 || type == 4 || type == 6) ? kExcellent : kGood;
}

const char* EndingName(Ending ending) {
    switch (ending) {
    case Ending::BadEnd1:
        return "BadEnd1";
    case Ending::BadEnd2:
        return "BadEnd2";
    case Ending::DateEnd:
        return "DateEnd";
    default:
        return "no ending";
    }
}

} // namespace content_check
