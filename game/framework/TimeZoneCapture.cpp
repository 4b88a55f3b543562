#include "game/framework/TimeZoneCapture.h"

#include "engine/util/Log.h"

#include <date/tz.h>

#include <chrono>
#include <optional>

namespace game {
namespace {

using std::chrono::seconds;
using SysSeconds = date::sys_seconds;

constexpr int kFirstYear = 1970;
// The system database lists transitions up to this year and no further; a
// pattern still in force then goes on.
constexpr int kLastYear = 2037;

SysSeconds ToSys(const engine::DateTime& t) {
    return SysSeconds(seconds(t.UnixSeconds()));
}
engine::DateTime FromSys(SysSeconds t) {
    return engine::DateTime::FromUnixSeconds(t.time_since_epoch().count());
}

// A transition at a local time, as the floating form when one fits.
RuleTimeZone::Transition TransitionAt(const engine::DateTime& local) {
    RuleTimeZone::Transition t;
    t.month = local.Month();
    t.day = local.Day();
    t.timeOfDaySeconds = local.SecondsSince(local.Date());
    t.isFixedDateRule = false;
    t.dayOfWeek = static_cast<int>(local.DayOfWeek());
    // The last such weekday of its month counts as week 5.
    t.week = local.AddDays(7).Month() != t.month ? 5 : (t.day - 1) / 7 + 1;
    return t;
}

// The one daylight period pattern of a year, when it has exactly one start
// and one end and keeps the given standard offset throughout.
std::optional<RuleTimeZone::Rule> YearRule(const date::time_zone& zone, int year, seconds base) {
    const SysSeconds from = date::sys_days(date::year(year) / 1 / 1);
    const SysSeconds to = date::sys_days(date::year(year + 1) / 1 / 1);
    std::optional<SysSeconds> startUtc;
    std::optional<SysSeconds> endUtc;
    seconds delta{0};
    date::sys_info info = zone.get_info(from);
    int starts = 0;
    int ends = 0;
    for (;;) {
        // The system database marks daylight periods without their size, so
        // the delta is the period's offset minus the standard offset.
        const bool daylight = info.save != std::chrono::minutes(0);
        if (!daylight && info.offset != base) {
            return std::nullopt;
        }
        if (daylight) {
            const seconds d = info.offset - base;
            if (d == seconds(0) || (delta != seconds(0) && d != delta)) {
                return std::nullopt;
            }
            delta = d;
        }
        if (info.end >= to) {
            break;
        }
        const date::sys_info next = zone.get_info(info.end);
        const bool isDaylight = next.save != std::chrono::minutes(0);
        if (!daylight && isDaylight) {
            startUtc = next.begin;
            ++starts;
        } else if (daylight && !isDaylight) {
            endUtc = next.begin;
            ++ends;
        }
        info = next;
    }
    if (starts != 1 || ends != 1) {
        return std::nullopt;
    }
    RuleTimeZone::Rule rule;
    rule.daylightDeltaSeconds = delta.count();
    rule.start = TransitionAt(FromSys(*startUtc + base));
    rule.end = TransitionAt(FromSys(*endUtc + base + delta));
    rule.dateStart = *engine::DateTime::Make(year, 1, 1);
    rule.dateEnd = *engine::DateTime::Make(year, 12, 31);
    return rule;
}

bool SamePattern(const RuleTimeZone::Rule& a, const RuleTimeZone::Rule& b) {
    return a.daylightDeltaSeconds == b.daylightDeltaSeconds && a.start == b.start && a.end == b.end;
}

// The period of the wanted kind (daylight or standard) nearest to a moment,
// looking a year either way.
std::optional<date::sys_info> NearestPeriod(const date::time_zone& zone, SysSeconds around, bool daylight) {
    for (int step = 0; step <= 26; ++step) {
        for (int sign : {1, -1}) {
            const date::sys_info info = zone.get_info(around + sign * step * std::chrono::weeks(2));
            if ((info.save != std::chrono::minutes(0)) == daylight) {
                return info;
            }
        }
    }
    return std::nullopt;
}

} // namespace

RuleTimeZone TimeZoneCapture::FromTzdb(const std::string& zoneName, const engine::DateTime& nowUtc) {
    const date::time_zone* zone = nullptr;
    try {
        zone = date::locate_zone(zoneName);
    } catch (const std::exception& e) {
        engine::Log::Error("time zone " + zoneName + " not found, using UTC: " + e.what());
        zone = date::locate_zone("UTC");
    }
    const SysSeconds now = ToSys(nowUtc);
    const date::sys_info current = zone->get_info(now);
    const std::optional<date::sys_info> standard = NearestPeriod(*zone, now, false);
    const std::optional<date::sys_info> daylight = NearestPeriod(*zone, now, true);
    const seconds base = standard ? standard->offset : current.offset;

    RuleTimeZone result;
    result.id = zone->name();
    result.displayName = zone->name();
    result.baseUtcOffsetSeconds = base.count();
    result.standardName = standard ? standard->abbrev : std::string();
    result.daylightName = daylight ? daylight->abbrev : std::string();
    if (result.standardName.empty()) {
        result.standardName = current.abbrev;
    }
    if (result.daylightName.empty()) {
        result.daylightName = result.standardName;
    }

    for (int year = kFirstYear; year <= kLastYear; ++year) {
        std::optional<RuleTimeZone::Rule> rule = YearRule(*zone, year, base);
        if (!rule) {
            continue;
        }
        if (!result.rules.empty() && SamePattern(result.rules.back(), *rule) &&
            result.rules.back().dateEnd.Year() == year - 1) {
            result.rules.back().dateEnd = rule->dateEnd;
        } else {
            result.rules.push_back(*rule);
        }
    }
    // The last pattern goes on as long as the database's current rule does.
    if (!result.rules.empty() && result.rules.back().dateEnd.Year() == kLastYear) {
        result.rules.back().dateEnd = *engine::DateTime::Make(9999, 12, 31);
    }
    result.supportsDaylightSavingTime = !result.rules.empty();
    return result;
}

} // namespace game
