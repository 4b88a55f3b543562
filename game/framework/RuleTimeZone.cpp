/*
 * Converts UTC to a zone's local time from a standard offset and dated daylight rules. FromUtc
 * adds the offset and the result of DaylightDeltaAt, which takes the first rule covering the day
 * and has DateIn turn that rule's two transitions into dates of the current year. Validate reports
 * the first problem of a zone as text, but the conversions do not depend on it, because they clamp
 * what they read. The way back, StandardToUtc, uses the standard offset alone.
 */
#include "game/framework/RuleTimeZone.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::int64_t kDaySeconds = 86400;
constexpr std::int64_t kMaxOffsetSeconds = 14 * 3600;

// Offsets beyond what any zone uses are held to the valid range, so that a
// zone that skipped Validate() still converts every time without leaving the
// date range.
std::int64_t HeldOffset(std::int64_t seconds) {
    return std::clamp(seconds, -kMaxOffsetSeconds, kMaxOffsetSeconds);
}

// The month must be 1 to 12, as it indexes the table; DateIn clamps it first. 2000 is a leap year,
// 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::optional<std::string> CheckTransition(const RuleTimeZone::Transition& t, const char* which) {
    const std::string name(which);
    if (t.month < 1 || t.month > 12) {
        return name + " transition month out of range";
    }
    if (t.timeOfDaySeconds < 0 || t.timeOfDaySeconds >= kDaySeconds) {
        return name + " transition time of day out of range";
    }
    // Only the fields of the rule's own kind are checked. Day 31 passes for every month, since
    // DateIn shortens it to the month's length.
    if (t.isFixedDateRule) {
        if (t.day < 1 || t.day > 31) {
            return name + " transition day out of range";
        }
    } else if (t.week < 1 || t.week > 5 || t.dayOfWeek < 0 || t.dayOfWeek > 6) {
        return name + " transition week or weekday out of range";
    }
    return std::nullopt;
}

} // namespace

engine::DateTime RuleTimeZone::Transition::DateIn(int year) const {
    // Everything is clamped so that Make gets a real date and its result can be dereferenced. A
    // fixed 31 February 2023 becomes 28 February.
    const int y = std::clamp(year, 1, 9999);
    const int m = std::clamp(month, 1, 12);
    const int dim = DaysInMonth(y, m);
    if (isFixedDateRule) {
        return *engine::DateTime::Make(y, m, std::clamp(day, 1, dim));
    }
    const engine::DateTime first = *engine::DateTime::Make(y, m, 1);
    const int firstDow = static_cast<int>(first.DayOfWeek());
    // Adding 7 keeps the remainder from going negative. If the month begins on weekday 5, weekday
    // 0 of week 2 is 1 + 2 + 7 = 10. Week 5 gives 31, which the loop takes back to 24 in a month
    // of 30 days, so week 5 means the last one.
    int d = 1 + (std::clamp(dayOfWeek, 0, 6) - firstDow + 7) % 7 + (std::clamp(week, 1, 5) - 1) * 7;
    while (d > dim) {
        d -= 7;
    }
    return *engine::DateTime::Make(y, m, d);
}

std::int64_t RuleTimeZone::DaylightDeltaAt(const engine::DateTime& utc) const {
    if (!supportsDaylightSavingTime) {
        return 0;
    }
    // Rule dates and transitions are compared in standard local time, so the day and year are
    // taken after the offset is added.
    const engine::DateTime standard = utc.AddSeconds(HeldOffset(baseUtcOffsetSeconds));
    const engine::DateTime day = standard.Date();
    for (const Rule& rule : rules) {
        // Both ends are inclusive. Comparing the midnight of the day lets the whole last day
        // count.
        if (day < rule.dateStart || day > rule.dateEnd) {
            continue;
        }
        const int year = standard.Year();
        const engine::DateTime start = rule.start.DateIn(year).AddSeconds(
            std::clamp<std::int64_t>(rule.start.timeOfDaySeconds, 0, kDaySeconds));
        // The end is given in daylight time, so the delta is taken off to compare it in standard
        // time: 02:00 with a delta of 3600 becomes 01:00.
        const engine::DateTime end = rule.end.DateIn(year).AddSeconds(
            std::clamp<std::int64_t>(rule.end.timeOfDaySeconds, 0, kDaySeconds) -
            HeldOffset(rule.daylightDeltaSeconds));
        // Southern rules (start after end in the year): daylight time runs over the new year.
        const bool inDaylight =
            start < end ? (start <= standard && standard < end) : (standard >= start || standard < end);
        // The first rule covering the day decides, even when its answer is standard time; later
        // rules are not consulted.
        return inDaylight ? HeldOffset(rule.daylightDeltaSeconds) : 0;
    }
    return 0;
}

bool RuleTimeZone::IsDaylightSavingTime(const engine::DateTime& utc) const {
    return DaylightDeltaAt(utc) != 0;
}

engine::DateTime RuleTimeZone::FromUtc(const engine::DateTime& utc) const {
    return utc.AddSeconds(HeldOffset(baseUtcOffsetSeconds) + DaylightDeltaAt(utc));
}

// Daylight time is not taken off, so this reverses FromUtc only while the delta is 0.
engine::DateTime RuleTimeZone::StandardToUtc(const engine::DateTime& local) const {
    return local.AddSeconds(-HeldOffset(baseUtcOffsetSeconds));
}

std::optional<std::string> RuleTimeZone::Validate() const {
    if (baseUtcOffsetSeconds < -kMaxOffsetSeconds || baseUtcOffsetSeconds > kMaxOffsetSeconds) {
        return std::string("standard offset out of range");
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const Rule& r = rules[i];
        const std::string at = " (rule " + std::to_string(i) + ")";
        if (r.dateEnd < r.dateStart) {
            return "rule ends before it starts" + at;
        }
        if (r.daylightDeltaSeconds < -kMaxOffsetSeconds || r.daylightDeltaSeconds > kMaxOffsetSeconds ||
            r.daylightDeltaSeconds % 60 != 0) {
            return "daylight delta out of range" + at;
        }
        if (auto e = CheckTransition(r.start, "start")) {
            return *e + at;
        }
        if (auto e = CheckTransition(r.end, "end")) {
            return *e + at;
        }
        if (r.start == r.end) {
            return "start and end transitions are equal" + at;
        }
        // Ranges include their last day, so the next rule may start on the following day at the
        // earliest. As no rule ends before it starts, comparing neighbours is enough to order the
        // whole list.
        if (i > 0 && r.dateStart <= rules[i - 1].dateEnd) {
            return "rules overlap or are out of order" + at;
        }
    }
    return std::nullopt;
}

// No rules are added and daylight support stays off, so FromUtc adds just the nine hours: 00:00
// UTC is 09:00.
RuleTimeZone RuleTimeZone::Japan() {
    RuleTimeZone zone;
    zone.id = "BroxLocal";
    zone.displayName = "Asia/Tokyo";
    zone.standardName = "JST";
    zone.daylightName = "JST";
    zone.baseUtcOffsetSeconds = 9 * 3600;
    return zone;
}

} // namespace game
