#pragma once

#include "engine/util/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A time zone made of a standard offset and daylight-saving rules, each rule
// a date range, a daylight delta and a start and an end transition (a fixed
// date, or the n-th weekday of a month with week 5 meaning the last). The
// start transition's time of day is in standard time, the end's in daylight
// time. This is the form the captured device zone is stored and rebuilt in,
// so the first run and every later run convert alike.
class RuleTimeZone {
public:
    struct Transition {
        bool isFixedDateRule = true;
        int month = 1;
        int week = 1;
        int day = 1;
        int dayOfWeek = 0;
        std::int64_t timeOfDaySeconds = 0;

        bool operator==(const Transition&) const = default;
        // The day of this transition in a given year.
        engine::DateTime DateIn(int year) const;
    };

    struct Rule {
        engine::DateTime dateStart; // first day (midnight)
        engine::DateTime dateEnd;   // last day (midnight)
        std::int64_t daylightDeltaSeconds = 0;
        Transition start;
        Transition end;
    };

    std::string id;
    std::string displayName;
    std::string standardName;
    std::string daylightName;
    std::int64_t baseUtcOffsetSeconds = 0;
    bool supportsDaylightSavingTime = false;
    std::vector<Rule> rules;

    // Civil UTC to civil local time of this zone.
    engine::DateTime FromUtc(const engine::DateTime& utc) const;
    // Local time read in this zone's standard offset, to UTC (zones without rules).
    engine::DateTime StandardToUtc(const engine::DateTime& local) const;
    bool IsDaylightSavingTime(const engine::DateTime& utc) const;
    // The daylight delta in force at that moment (0 in standard time).
    std::int64_t DaylightDeltaAt(const engine::DateTime& utc) const;

    // Why these rules cannot form a valid zone, or nothing when they can.
    std::optional<std::string> Validate() const;

    // The fixed Japan zone the backend's times are read in.
    static RuleTimeZone Japan();
};

} // namespace game
