/*
 * Turns civil dates into a count of seconds from 1970-01-01 and back. Make checks the fields and
 * builds the count, ParseExact feeds it from text, and ToCivil splits a count into date and time
 * of day for the field getters and ToString. The private constructor checks nothing, so the
 * methods that call it must bring a count already inside the class's range. Format letters are
 * handled as runs of one repeated character, in parsing and in printing.
 */
#include "engine/util/DateTime.h"

#include <date/date.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace engine {
namespace {

using Seconds = std::chrono::duration<std::int64_t>;

constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

struct Civil {
    date::year_month_day ymd;
    date::hh_mm_ss<Seconds> time;
};

// Rounds towards negative infinity where C++ division rounds towards zero: -1 by 86400 gives -1,
// not 0. Times before 1970 need this to fall on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// rest lies in 0 to 86399 even for negative input: for -1, days is -1 and rest is 86399, which is
// 1969-12-31 23:59:59.
Civil ToCivil(std::int64_t seconds) {
    std::int64_t days = FloorDiv(seconds, 86400);
    std::int64_t rest = seconds - days * 86400;
    date::sys_days day{date::days{days}};
    return {date::year_month_day{day}, date::hh_mm_ss<Seconds>{Seconds{rest}}};
}

// width is a minimum and digits are not cut: 5 at width 2 gives "05", 2024 at width 3 gives
// "2024". A minus sign comes before the zeros and is not counted.
void AppendPadded(std::string& out, long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) {
        out.push_back('-');
    }
    for (int i = static_cast<int>(digits.size()); i < width; ++i) {
        out.push_back('0');
    }
    out += digits;
}

size_t RunLength(std::string_view format, size_t at) {
    size_t end = at;
    while (end < format.size() && format[end] == format[at]) {
        ++end;
    }
    return end - at;
}

// at moves only on success; value may already be changed on failure, so callers must drop it.
bool ReadDigits(std::string_view text, size_t& at, size_t count, int& value) {
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

} // namespace

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    // A negative day becomes 0, which ok() rejects, instead of wrapping to a large unsigned
    // number. ok() also knows month lengths: 2023-02-29 fails, 2024-02-29 passes.
    date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                             date::day{static_cast<unsigned>(day < 0 ? 0 : day)}};
    if (!ymd.ok()) {
        return std::nullopt;
    }
    std::int64_t days = date::sys_days{ymd}.time_since_epoch().count();
    return DateTime(days * 86400 + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return DateTime(std::clamp(seconds, kMinSeconds, kMaxSeconds));
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // seconds_ is in range, so neither difference overflows.
    if (seconds > kMaxSeconds - seconds_) {
        return MaxValue();
    }
    if (seconds < kMinSeconds - seconds_) {
        return MinValue();
    }
    return DateTime(seconds_ + seconds);
}

std::int64_t DateTime::Scaled(std::int64_t count, std::int64_t unit) {
    // One more than the largest distance between two values, so a capped count pushes AddSeconds
    // past the edge from any start. AddDays(4000000) exceeds the 3652059 days in the span, becomes
    // kSpan and ends at MaxValue.
    constexpr std::int64_t kSpan = kMaxSeconds - kMinSeconds + 1;
    if (count > kSpan / unit) {
        return kSpan;
    }
    if (count < -kSpan / unit) {
        return -kSpan;
    }
    return count * unit;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    if (auto full = ParseExact(text, "yyyy-MM-dd HH:mm:ss")) {
        return full;
    }
    return ParseExact(text, "yyyy-MM-dd");
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    // Fields the format leaves out keep these values, so a date alone means midnight.
    int fields[6] = {1, 1, 1, 0, 0, 0}; // year, month, day, hour, minute, second
    size_t at = 0;
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        size_t run = RunLength(format, i);
        int field = -1;
        if (c == 'y' && run == 4) {
            field = 0;
        } else if (c == 'M' && run == 2) {
            field = 1;
        } else if (c == 'd' && run == 2) {
            field = 2;
        } else if (c == 'H' && run == 2) {
            field = 3;
        } else if (c == 'm' && run == 2) {
            field = 4;
        } else if (c == 's' && run == 2) {
            field = 5;
        }
        if (field >= 0) {
            if (!ReadDigits(text, at, run, fields[field])) {
                return std::nullopt;
            }
            i += run;
            continue;
        }
        // A format character that starts no field, which includes a pattern letter in a run of
        // another length, must match the text exactly.
        if (at >= text.size() || text[at] != c) {
            return std::nullopt;
        }
        ++at;
        ++i;
    }
    // Text left over is an error: "2024-03-05x" under "yyyy-MM-dd" stops at 10 of 11 characters.
    if (at != text.size()) {
        return std::nullopt;
    }
    return Make(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

int DateTime::Year() const {
    return static_cast<int>(ToCivil(seconds_).ymd.year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(ToCivil(seconds_).ymd.month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(ToCivil(seconds_).ymd.day()));
}
int DateTime::Hour() const {
    return static_cast<int>(ToCivil(seconds_).time.hours().count());
}
int DateTime::Minute() const {
    return static_cast<int>(ToCivil(seconds_).time.minutes().count());
}
int DateTime::Second() const {
    return static_cast<int>(ToCivil(seconds_).time.seconds().count());
}

DateTime::Weekday DateTime::DayOfWeek() const {
    date::weekday weekday{date::sys_days{ToCivil(seconds_).ymd}};
    return static_cast<Weekday>(weekday.c_encoding());
}

// Drops the time of day: 90000 gives 86400, and -1 gives -86400, the start of 1969-12-31.
DateTime DateTime::Date() const {
    return DateTime(FloorDiv(seconds_, 86400) * 86400);
}

std::string DateTime::ToString(std::string_view format) const {
    Civil civil = ToCivil(seconds_);
    const long year = static_cast<int>(civil.ymd.year());
    const long month = static_cast<unsigned>(civil.ymd.month());
    const long day = static_cast<unsigned>(civil.ymd.day());
    const long hour = civil.time.hours().count();
    const long minute = civil.time.minutes().count();
    const long second = civil.time.seconds().count();
    const int weekday = static_cast<int>(DayOfWeek());

    std::string out;
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        size_t run = RunLength(format, i);
        // Longer runs of the two-digit fields print like two letters: "HHH" gives the same as
        // "HH".
        int width = static_cast<int>(run > 2 ? 2 : run);
        switch (c) {
        case 'y':
            // For 2024, "yy" gives 24 and "yyy" gives 2024; year 5 under "yyyy" gives 0005.
            if (run <= 2) {
                AppendPadded(out, year % 100, static_cast<int>(run));
            } else {
                AppendPadded(out, year, static_cast<int>(run));
            }
            break;
        case 'M':
            if (run >= 4) {
                out += kMonthNames[month - 1];
            } else if (run == 3) {
                out += std::string_view(kMonthNames[month - 1]).substr(0, 3);
            } else {
                AppendPadded(out, month, width);
            }
            break;
        case 'd':
            if (run >= 4) {
                out += kDayNames[weekday];
            } else if (run == 3) {
                out += std::string_view(kDayNames[weekday]).substr(0, 3);
            } else {
                AppendPadded(out, day, width);
            }
            break;
        case 'H':
            AppendPadded(out, hour, width);
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, width);
            break;
        case 'm':
            AppendPadded(out, minute, width);
            break;
        case 's':
            AppendPadded(out, second, width);
            break;
        case 't':
            out += run == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
            break;
        // Quoted text is copied without its quotes; with no closing quote, the rest of the format
        // is taken as text. i is set past it here, and continue skips the step by run at the
        // loop's end.
        case '\'':
        case '"': {
            size_t close = format.find(c, i + 1);
            size_t end = close == std::string_view::npos ? format.size() : close;
            out += format.substr(i + 1, end - i - 1);
            i = close == std::string_view::npos ? format.size() : close + 1;
            continue;
        }
        case '\\':
            if (i + 1 < format.size()) {
                out.push_back(format[i + 1]);
            }
            // A backslash at the very end prints nothing, and i then passes the end, which stops
            // the loop.
            i += 2;
            continue;
        case '%':
            // Marks a single-letter custom format; prints nothing.
            ++i;
            continue;
        default:
            out.push_back(c);
            ++i;
            continue;
        }
        i += run;
    }
    return out;
}

} // namespace engine
