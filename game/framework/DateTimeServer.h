#pragma once

#include "game/framework/RuleTimeZone.h"

#include "engine/util/DateTime.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

// The game clock. The game never reads the device clock for game logic: "now"
// is a "yyyy-MM-dd HH:mm:ss" text under "datetime" in the player file, set
// from the backend's Japan time converted into the time zone captured at the
// first run, and advanced one second per tick. Also the day markers, the
// debug date mode and the date-time texts and arithmetic the game uses.
class DateTimeServer {
public:
    // The HTTP GET behind the time request; done(ok, body) runs on the main thread.
    using HttpGet = std::function<void(const std::string& url, double timeoutSeconds,
                                       std::function<void(bool ok, const std::string& body)> done)>;

    static constexpr const char* kDefaultClock = "2018-05-17 17:00:00";
    static constexpr const char* kTimePath = "/api/times.php";

    static DateTimeServer& Instance();
    static void DestroyInstance();

    // Clock.
    static std::string GetNowTimeStr();
    // A clock text that is not of the fixed form logs an error once and reads
    // as the default clock, so the tick keeps running until the next server time.
    static engine::DateTime GetNowTime();
    static void IncrementServerTime();
    static void RequestServerTime(std::function<void()> action = {});
    // False (clock unchanged, logged) when the text is not a valid date-time.
    static bool ApplyZundServerTime(const std::string& japanDatetime);
    static engine::DateTime ConvertJapanTimeToTimeZoneTime(const engine::DateTime& t);
    // Every date the backend sends (maintenance end, forced-update start,
    // release and sale times, gift and transfer expiry) is Japan time: read it
    // and move it into the game clock's zone before comparing it with "now".
    // None when the text is not a date-time.
    static std::optional<engine::DateTime> BackendTimeToGameTime(const std::string& japanText);
    // The backend host the time request goes to ("/api/times.php" on it): the
    // one the backend client chose; until then the "/backend/baseUrl" setting.
    static void SetServerBaseUrl(const std::string& baseUrl);
    static std::string ServerTimeUrl();

    // Time zone.
    static const RuleTimeZone& GetTimeZone();
    static void ClearMyTimeZone();

    // Day markers and debug date mode.
    static void SetTodays();
    static bool IsDayChange();
    static bool IsDebugDateChange();
    static void SetDebugDateChange(bool flag);

    // Texts and arithmetic.
    static engine::DateTime GetDateTime(const std::string& text);
    static std::optional<engine::DateTime> TryGetDateTime(const std::string& text);
    static std::string GetDateTimeToStr(const engine::DateTime& t);
    static std::string GetDateTimeToStr(const engine::DateTime& t, const std::string& daySeparator,
                                        const std::string& bridgeSeparator, const std::string& timeSeparator);
    static std::string GetDayToStr(const engine::DateTime& t, const std::string& separator);
    static std::string GetNowDay(bool isDebug);
    static std::chrono::seconds GetTimeSpan(const engine::DateTime& t);
    static double GetTimeSpanToSec(const engine::DateTime& to, const engine::DateTime& from);
    static engine::DateTime GetAddTime(const engine::DateTime& t, int days, int hours, int minutes,
                                       int seconds);
    static engine::DateTime GetAddTimeToCurrentTime(int days, int hours, int minutes, int seconds);
    static int CheckTimeElapsed(const engine::DateTime& t, int days, int hours, int minutes, int seconds);
    // The same rule on a span (clock now minus t) that may hold fractions of a second.
    static int CheckTimeElapsedSpan(std::chrono::milliseconds span, int days, int hours, int minutes,
                                    int seconds);

    // Test seams for the platform zone, HTTP and the clock; the backend is
    // asked through IClockBackend (GameServices).
    static void SetDeviceZoneProvider(std::function<std::string()> provider);
    static void SetHttpGet(HttpGet get);
    static void SetOnServerTimeUpdated(std::function<void()> post);
    // UTC "now" used only to pick the current standard offset at capture.
    static void SetCaptureClock(std::function<engine::DateTime()> nowUtc);
    static void ResetSeams();

private:
    DateTimeServer() = default;
    const RuleTimeZone& TimeZoneFromRecords();

    std::unique_ptr<RuleTimeZone> cachedZone_;
};

} // namespace game
