#pragma once

#include <string>

namespace game {

// The date range of one daylight-saving rule ("TZARDate_i"), as clock texts.
struct MyAdjustmentRule {
    std::string DateEnd;
    std::string DateStart;

    template <class V> void Visit(V&& v) {
        v("DateEnd", DateEnd);
        v("DateStart", DateStart);
    }
};

} // namespace game
