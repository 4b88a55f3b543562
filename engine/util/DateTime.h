#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A plain civil date and time to the second, with no time zone: what the
// game's clock texts ("yyyy-MM-dd HH:mm:ss") hold. Zones are the game
// clock's business. Every value lies in 0001-01-01 00:00:00 to 9999-12-31
// 23:59:59: arithmetic that would leave that range stops at its edge (the
// date library's day count cannot hold much more).
class DateTime {
public:
    // Sunday 0 to Saturday 6.
    enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

    // 0001-01-01 00:00:00.
    DateTime() = default;

    // Nullopt unless every field is in range (year 1 to 9999).
    static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                        int second = 0);
    // Seconds since 1970-01-01 00:00:00 of the same civil calendar, held to the range.
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime MinValue() { return DateTime(kMinSeconds); }
    static DateTime MaxValue() { return DateTime(kMaxSeconds); }

    // Strict "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd" (midnight).
    static std::optional<DateTime> Parse(std::string_view text);
    // Strict parse against a format of yyyy, MM, dd, HH, mm, ss and literal
    // characters; every field is exactly that many digits.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    Weekday DayOfWeek() const;
    // Midnight of the same day.
    DateTime Date() const;
    std::int64_t UnixSeconds() const { return seconds_; }

    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddMinutes(std::int64_t minutes) const { return AddSeconds(Scaled(minutes, 60)); }
    DateTime AddHours(std::int64_t hours) const { return AddSeconds(Scaled(hours, 3600)); }
    DateTime AddDays(std::int64_t days) const { return AddSeconds(Scaled(days, 86400)); }
    // Seconds from other to this.
    std::int64_t SecondsSince(const DateTime& other) const { return seconds_ - other.seconds_; }

    // Custom date-time format: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h
    // mm m ss s tt; quoted text and \x are literal; anything else is copied.
    std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(std::int64_t seconds) : seconds_(seconds) {}
    // count * unit, held to the span of the whole range (so it cannot overflow).
    static std::int64_t Scaled(std::int64_t count, std::int64_t unit);

    static constexpr std::int64_t kMinSeconds = -62135596800; // 0001-01-01 00:00:00 in Unix seconds
    static constexpr std::int64_t kMaxSeconds = 253402300799; // 9999-12-31 23:59:59 in Unix seconds
    std::int64_t seconds_ = kMinSeconds;
};

} // namespace engine
