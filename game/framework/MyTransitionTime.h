#pragma once

#include <string>

namespace game {

// One transition of a rule ("TZARTransitionTimeStart_i" / "...End_i").
// TimeOfDay is the time on 0001-01-01, e.g. "0001-01-01 02:00:00".
struct MyTransitionTime {
    int Day = 1;
    int DayOfWeek = 5; // 0 Sunday to 6 Saturday
    bool IsFixedDateRule = true;
    int Month = 1;
    std::string TimeOfDay;
    int Week = 1;

    template <class V> void Visit(V&& v) {
        v("Day", Day);
        v("DayOfWeek", DayOfWeek);
        v("IsFixedDateRule", IsFixedDateRule);
        v("Month", Month);
        v("TimeOfDay", TimeOfDay);
        v("Week", Week);
    }
};

} // namespace game
