/*
 * Gives a time zone extreme offsets and impossible rule dates, and checks that conversions stay
 * within fixed bounds.
 */
#include "game/framework/RuleTimeZone.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

// A zone that never went through Validate() still converts every moment
// into the calendar's range: its offsets count at most fourteen hours.
TEST(RuleTimeZoneTest, ExtremeOffsetsAreHeldToTheValidRange) {
    RuleTimeZone zone;
    zone.baseUtcOffsetSeconds = std::numeric_limits<std::int64_t>::max();
    zone.supportsDaylightSavingTime = true;
    RuleTimeZone::Rule rule;
    rule.dateStart = engine::DateTime::MinValue();
    rule.dateEnd = engine::DateTime::MaxValue();
    rule.daylightDeltaSeconds = std::numeric_limits<std::int64_t>::min();
    // Values such as 13, 40, -3 and 99 fit no calendar field, so the conversion has to cope with
    // transitions that cannot exist.
    rule.start = {false, 13, 9, 40, 12, std::numeric_limits<std::int64_t>::max()};
    rule.end = {true, -3, 0, 99, 0, -5};
    zone.rules.push_back(rule);
    // A value means that a problem was found, so the loop below does run on an invalid zone.
    ASSERT_TRUE(zone.Validate().has_value());

    for (const engine::DateTime& utc : {engine::DateTime::MinValue(), engine::DateTime::MaxValue(),
                                        *engine::DateTime::Parse("2018-01-01")}) {
        const engine::DateTime local = zone.FromUtc(utc);
        // Base and daylight offsets may each add 14 hours, 28 together; StandardToUtc is held to
        // 14.
        EXPECT_LE(std::llabs(local.SecondsSince(utc)), 28 * 3600) << utc.ToString();
        EXPECT_LE(std::llabs(zone.StandardToUtc(utc).SecondsSince(utc)), 14 * 3600) << utc.ToString();
    }
    zone.supportsDaylightSavingTime = false;
    EXPECT_EQ(zone.FromUtc(*engine::DateTime::Parse("2018-01-01")).ToString(), "2018-01-01 14:00:00");
    zone.baseUtcOffsetSeconds = std::numeric_limits<std::int64_t>::min();
    // Midnight less 14 hours is 10:00 on the day before.
    EXPECT_EQ(zone.FromUtc(*engine::DateTime::Parse("2018-01-01")).ToString(), "2017-12-31 10:00:00");
}

} // namespace
} // namespace game
