/*
 * Checks text formatting with numbered items such as {0:#,0}, and the formatting, parsing and
 * arithmetic of DateTime. Most tests are tables that pair an input with its exact expected text,
 * so a new rule is usually covered by adding a row. A DateTime can also be an argument of a format
 * item, which ties the two halves together. Bad format items are reported through the log, whose
 * capture is shared static state that a test switches on and off around its checks.
 */
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "engine/util/NumberFormat.h"

#include <gtest/gtest.h>

#include <vector>

using engine::DateTime;
using engine::Format;
using engine::FormatArg;
using engine::FormatArgs;

namespace {

// One table row. The arguments are held in a vector so that rows can differ in their number and
// types.
struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

} // namespace

TEST(Format, CompositeTable) {
    // Halves round away from zero: 2.5 with F0 gives 3 and 0.125 with F2 gives 0.13. A value that
    // rounds to zero loses its minus sign, so -0.04 with F1 is 0.0. Padding counts characters, not
    // bytes: two Chinese characters in a width of 3 get one space, and a negative width pads on
    // the right. Text ignores a numeric format. The smallest 64-bit integer is written as a
    // subtraction because its magnitude does not fit the type, and grouping its digits must cope
    // with that too.
    const Case cases[] = {
        {"{0}", {5}, "5"},
        {"{1}{0}", {"a", "b"}, "ba"},
        {"{0:00}:{1:00}後\n就能回復體力", {3, 7}, "03:07後\n就能回復體力"},
        {"{0} x {1:#,0}", {"Candy", 1234567}, "Candy x 1,234,567"},
        {"{0:#,0}", {0}, "0"},
        {"{0:#,0}", {999}, "999"},
        {"{0:#,0}", {1000}, "1,000"},
        {"{0:#,0}", {-1234}, "-1,234"},
        {"{0:#,##0}", {12345678}, "12,345,678"},
        {"{0:#,0}", {1234.6}, "1,235"},
        {"{0:N0}", {1234.5}, "1,235"},
        {"{0:N0}", {1234}, "1,234"},
        {"{0:N2}", {1234.567}, "1,234.57"},
        {"{0:N}", {1}, "1.00"},
        {"{0:F1}", {2.25}, "2.3"},
        {"{0:F1}", {3}, "3.0"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F1}", {-0.04}, "0.0"},
        {"{0:F1}", {0.85f}, "0.9"},
        {"{0:0.0}", {1.25}, "1.3"},
        {"{0:0.0}", {12}, "12.0"},
        {"{0:0.0}", {0.04}, "0.0"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {2}, "2"},
        {"{0:#}", {0}, ""},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {-5}, "-05"},
        {"{0:00}", {9.6}, "10"},
        {"{0:0%}", {0.256}, "26%"},
        {"{0:D3}", {7}, "007"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:G3}", {1234.5}, "1.23E+03"},
        {"{0}", {0.85f}, "0.85"},
        {"{0}", {1.5}, "1.5"},
        {"{0}", {2.0}, "2"},
        {"{0}", {-0.25}, "-0.25"},
        {"{0}", {1e20}, "1E+20"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {1e-5}, "1E-05"},
        {"{0}", {-9223372036854775807LL - 1}, "-9223372036854775808"},
        {"{0:#,0}", {-9223372036854775807LL - 1}, "-9,223,372,036,854,775,808"},
        {"{0}", {true}, "True"},
        {"{0:00}", {"text"}, "text"},
        {"{{0}}", {1}, "{0}"},
        {"{{{0}}}", {1}, "{1}"},
        {"{0,5}|", {42}, "   42|"},
        {"{0,-4}|", {"ab"}, "ab  |"},
        {"{0,3}", {"小花"}, " 小花"},
        {"{0}%", {85}, "85%"},
        {"{0:yyyy/MM/dd}", {*DateTime::Make(2024, 3, 1, 9, 5, 7)}, "2024/03/01"},
        {"{0}", {*DateTime::Make(2024, 3, 1, 9, 5, 7)}, "2024-03-01 09:05:07"},
        {"no items", {}, "no items"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatArgs(c.format, c.args), c.expected) << c.format;
    }
}

TEST(Format, BadItemsAreCopiedAndLogged) {
    // An index past the arguments, a name, a missing brace and a negative index are all copied as
    // they stand. The last row shows that good items in the same string are still filled in: {0}
    // becomes 1 while {1} stays.
    const Case cases[] = {
        {"{2}", {1}, "{2}"},   {"a{x}b", {1}, "a{x}b"}, {"{0", {1}, "{0"},
        {"{-1}", {1}, "{-1}"}, {"{0}{1}", {1}, "1{1}"},
    };
    engine::Log::SetCapture(true);
    for (const Case& c : cases) {
        // Cleared for each row, or the warning from an earlier row would satisfy the check below.
        engine::Log::ClearCapture();
        EXPECT_EQ(FormatArgs(c.format, c.args), c.expected) << c.format;
        EXPECT_NE(engine::Log::Captured().find("[warning] format: bad item"), std::string::npos) << c.format;
    }
    engine::Log::SetCapture(false);
}

TEST(Format, VariadicForm) {
    EXPECT_EQ(Format("要使用{0}嗎？", "糖果"), "要使用糖果嗎？");
    // The quotient is a float and prints with just the digits a float needs, not the longer tail
    // it would show as a double.
    EXPECT_EQ(Format("{0} / {1} = {2}", 1080, 1920, 1920.0f / 1080.0f), "1080 / 1920 = 1.7777778");
    EXPECT_EQ(Format("plain"), "plain");
    std::string name = "Quellin";
    EXPECT_EQ(Format("{0}Day{1}", name, 3u), "QuellinDay3");
}

TEST(DateTimeFormat, CustomFormatsTable) {
    const DateTime t = *DateTime::Make(2024, 3, 1, 9, 5, 7);
    // A single letter prints without padding, so M/d gives 3/1. Characters that are not format
    // letters pass through, which is how a fixed :59 can stand for the seconds. Quotes or a
    // backslash turn format letters into plain text: 'yyyy' \d gives "yyyy d".
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-03-01 09:05:07"},
        {"yyyy/MM/dd", "2024/03/01"},
        {"yyyy/MM/dd HH:mm:ss", "2024/03/01 09:05:07"},
        {"MM/dd HH:mm", "03/01 09:05"},
        {"MM/dd HH:mm:ss", "03/01 09:05:07"},
        {"HH:mm", "09:05"},
        {"yyyyMMddHHmmss", "20240301090507"},
        {"yy/MM/dd HH:mm", "24/03/01 09:05"},
        {"yyyy-MM-dd HH:mm:59", "2024-03-01 09:05:59"},
        {"yyyy-MM-dd_HH:mm:ss", "2024-03-01_09:05:07"},
        {"yyyy年MM月dd日 HH時mm分", "2024年03月01日 09時05分"},
        {"M/d H:m:s", "3/1 9:5:7"},
        {"hh:mm tt", "09:05 AM"},
        {"ddd dddd MMM MMMM", "Fri Friday Mar March"},
        {"'yyyy' \\d", "yyyy d"},
    };
    for (const auto& [format, expected] : cases) {
        EXPECT_EQ(t.ToString(format), expected) << format;
    }
    // The 12-hour clock has no hour 0: 13 becomes 1 PM, and midnight becomes 12.
    EXPECT_EQ(DateTime::Make(2024, 3, 1, 13)->ToString("h tt"), "1 PM");
    EXPECT_EQ(DateTime::Make(2024, 3, 1, 0)->ToString("hh"), "12");
}

TEST(DateTimeParse, StrictForms) {
    auto t = DateTime::Parse("2018-05-17 17:00:00");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->Year(), 2018);
    EXPECT_EQ(t->Month(), 5);
    EXPECT_EQ(t->Day(), 17);
    EXPECT_EQ(t->Hour(), 17);
    EXPECT_EQ(t->Minute(), 0);
    EXPECT_EQ(t->Second(), 0);

    auto midnight = DateTime::Parse("2019-04-01");
    ASSERT_TRUE(midnight.has_value());
    EXPECT_EQ(midnight->ToString(), "2019-04-01 00:00:00");

    // Parsing wants the full fixed-width form and a date that exists. Rejected here are February
    // 29 outside a leap year, a one-digit month, hour 24, minute 60, a trailing space, a T as
    // separator, year 0 and a time without seconds.
    for (const char* bad : {"", "2024-02-30 00:00:00", "2023-02-29", "2024-1-01 00:00:00",
                            "2024-01-01 24:00:00", "2024-01-01 23:60:00", "2024-01-01 00:00:00 ",
                            "2024-01-01T00:00:00", "0000-01-01", "garbage", "2024-01-01 00:00"}) {
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
    }
    EXPECT_TRUE(DateTime::Parse("2024-02-29 23:59:59").has_value());
    EXPECT_EQ(DateTime::ParseExact("20240301090507", "yyyyMMddHHmmss")->ToString(), "2024-03-01 09:05:07");
}

TEST(DateTimeArithmetic, SecondsDaysAndWeekday) {
    DateTime t = *DateTime::Parse("2023-12-31 23:59:59");
    EXPECT_EQ(t.AddSeconds(1).ToString(), "2024-01-01 00:00:00");
    // 31 days reach January 31 and 29 more reach February 29, since 2024 is a leap year.
    EXPECT_EQ(t.AddDays(60).ToString(), "2024-02-29 23:59:59");
    EXPECT_EQ(t.AddHours(-24).ToString(), "2023-12-30 23:59:59");
    EXPECT_EQ(t.AddSeconds(1).SecondsSince(t), 1);
    EXPECT_EQ(t.Date().ToString(), "2023-12-31 00:00:00");
    EXPECT_EQ(t.DayOfWeek(), DateTime::Weekday::Sunday);
    EXPECT_EQ(DateTime::Parse("2024-03-01")->DayOfWeek(), DateTime::Weekday::Friday);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToString(), "1969-12-31 23:59:59");
    // Before 1970 the day must round down. Dividing -1 by 86,400 with truncation would give day 0
    // and so the wrong date, 1970-01-01.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).Date().ToString(), "1969-12-31 00:00:00");
    EXPECT_EQ(DateTime::FromUnixSeconds(0).DayOfWeek(), DateTime::Weekday::Thursday);
    EXPECT_LT(t, t.AddSeconds(1));
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
}
