#pragma once

#include <functional>

#include "tests/content/ContentFiles.h"

namespace content_check {

// How an answer to a chat step ends the chat, by the step's "limeType".
enum class Ending { Continue, BadEnd1, BadEnd2, DateEnd };

enum Answer { kBad = 0, kGood = 1, kExcellent = 2 };

// The saved gauge after adding an answer's points: single-precision sum, rounded to
// 3 decimals with halves away from zero, clamped to 0..1.
float GaugeAfter(float gauge, float add);

Ending EndingFor(int limeType, int answer, float gauge);

struct PathResult {
    Ending ending = Ending::Continue;
    float gauge = 0.0f;
    int answered = 0; // steps answered, the ending one included
};

// Plays a route from step 0, answering each step with choose(step index, step).
PathResult RunPath(const Json& steps, const std::function<int(int, const Json&)>& choose);

// The good path: good answers, except excellent where a good answer ends the chat.
int GoodPathChoice(int index, const Json& step);

const char* EndingName(Ending ending);

} // namespace content_check
