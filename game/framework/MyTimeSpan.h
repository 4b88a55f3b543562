#pragma once

namespace game {

// The daylight delta of one rule ("TZARTimeSpan_i").
struct MyTimeSpan {
    int Days = 1;
    int Hours = 1;
    int Milliseconds = 1;
    int Minutes = 1;
    int Seconds = 1;

    template <class V> void Visit(V&& v) {
        v("Days", Days);
        v("Hours", Hours);
        v("Milliseconds", Milliseconds);
        v("Minutes", Minutes);
        v("Seconds", Seconds);
    }
};

} // namespace game
