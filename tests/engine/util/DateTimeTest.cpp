/*
 * Checks that date arithmetic is exact within years 1 to 9999 and stops at the first or last
 * second of that range when a move would leave it.
 */
#include "engine/util/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using engine::DateTime;

// Moves far outside the calendar stop at its edges instead of overflowing
// the date library's day count.
TEST(DateTime, ArithmeticStopsAtTheEdgesOfTheRange) {
    const DateTime start = *DateTime::Parse("2018-05-17 17:00:00");
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        DateTime moved;
        const char* expected;
    };
    // The large minute, hour and day counts would already overflow 64 bits when converted to
    // seconds, so the limit has to be applied before or during that conversion. 1 << 40 seconds
    // fits easily but is about 34,800 years, which tests the calendar limit alone. Two rows stay
    // in range and must be exact.
    const Case cases[] = {
        {start.AddSeconds(kMax), "9999-12-31 23:59:59"},
        {start.AddSeconds(kMin), "0001-01-01 00:00:00"},
        {start.AddSeconds(std::int64_t{1} << 40), "9999-12-31 23:59:59"},
        {start.AddMinutes(kMax / 2), "9999-12-31 23:59:59"},
        {start.AddHours(kMin / 3), "0001-01-01 00:00:00"},
        {start.AddDays(kMax), "9999-12-31 23:59:59"},
        {start.AddDays(-kMax), "0001-01-01 00:00:00"},
        {DateTime::MaxValue().AddSeconds(1), "9999-12-31 23:59:59"},
        {DateTime::MinValue().AddSeconds(-1), "0001-01-01 00:00:00"},
        {DateTime::FromUnixSeconds(kMax), "9999-12-31 23:59:59"},
        {DateTime::FromUnixSeconds(kMin), "0001-01-01 00:00:00"},
        {start.AddDays(1).AddSeconds(-86400), "2018-05-17 17:00:00"},
        {DateTime::MaxValue().AddSeconds(-86399), "9999-12-31 00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.moved.ToString(), c.expected);
    }
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    EXPECT_EQ(DateTime::MaxValue().DayOfWeek(), DateTime::Weekday::Friday);
    // The whole range is 3,652,059 days of 86,400 seconds, less one because both ends are
    // themselves seconds within it.
    EXPECT_EQ(DateTime::MaxValue().SecondsSince(DateTime::MinValue()), 315537897599);
}
