/*
 * Keeps the game clock as stored text: IncrementServerTime moves it on by one second, and
 * RequestServerTime replaces it with the backend's time. Backend times are in Japan time and pass
 * through UTC into the player's zone. That zone is captured from the device, stored as records and
 * rebuilt from them later, with a cached copy in the single instance. Debug mode switches reading
 * and counting to a second clock in the preferences. A day change is found by comparing two day
 * markers, one written as the clock runs and one by SetTodays.
 */
#include "game/framework/DateTimeServer.h"

#include "game/framework/BackendSettings.h"
#include "game/framework/MyAdjustmentRule.h"
#include "game/framework/MyTimeSpan.h"
#include "game/framework/MyTimeZone.h"
#include "game/framework/MyTransitionTime.h"
#include "game/framework/NotificationCenter.h"
#include "game/framework/SaveManager.h"
#include "game/framework/TimeZoneCapture.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IClockBackend.h"

#include "platform/Services.h"

#include "engine/net/HttpClient.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"
#include "engine/util/Settings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <set>

namespace game {
namespace {

using File = SaveKey::SaveFileName;
using Common = SaveKey::Common;
using Prefs = SaveKey::PlayerPrefs;

// What GetDateTime returns for a text it cannot read; the clock itself falls back to kDefaultClock
// instead.
constexpr const char* kFallbackDate = "2018-01-01 00:00:00";
// Stands in for either day marker while it is not stored. With both missing the markers are equal
// and IsDayChange is false; with just one stored they differ.
constexpr const char* kNoMarker = "0000-00-00";
// The one code reported for every failure of a time request; the cause goes to the log only.
constexpr int kTimeRequestFailed = -2;

// Replaceable outside connections. An empty member means the built-in way: the platform's zone
// name, the engine's HTTP client, the "OnServerTimeUpdated" notification and the system clock.
struct Seams {
    std::function<std::string()> deviceZone;
    DateTimeServer::HttpGet httpGet;
    std::function<void()> onServerTimeUpdated;
    std::function<engine::DateTime()> captureNow;
};

// The backend host chosen by the client; empty until it chooses one.
std::string& ServerBaseUrl() {
    static std::string url;
    return url;
}

Seams& TheSeams() {
    static Seams seams;
    return seams;
}

// Held by pointer so that DestroyInstance can drop the instance with its cached zone, after which
// Instance makes a new one.
std::unique_ptr<DateTimeServer>& Slot() {
    static std::unique_ptr<DateTimeServer> instance;
    return instance;
}

std::string Pref(Prefs key) {
    return SaveKey::GetSaveKey(key);
}

std::string Two(int v) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

// Adds the parts up as 64-bit numbers, since 25000 days × 86400 would overflow an int. For example
// 1 day, 2 hours, 3 minutes and 4 seconds give 93784. Parts may be negative or larger than their
// usual range.
std::int64_t SpanSeconds(int days, int hours, int minutes, int seconds) {
    return static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
           static_cast<std::int64_t>(minutes) * 60 + seconds;
}

// The parse result is used unchecked, so kDefaultClock must remain a readable date-time.
engine::DateTime DefaultClock() {
    return *engine::DateTime::Parse(DateTimeServer::kDefaultClock);
}

engine::DateTime SystemNowUtc() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return engine::DateTime::FromUnixSeconds(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Chooses between the two clocks by the same test as GetNowTimeStr; if they differed, the clock
// would be read from one place and advanced in another.
void StoreClockText(const std::string& text) {
    if (DateTimeServer::IsDebugDateChange()) {
        engine::Preferences::Instance().SetString(Pref(Prefs::debugDateChangeDateTime), text);
    } else {
        SaveManager::Instance().SetString(File::player, SaveKey::GetSaveKey(Common::datetime), text);
    }
}

// ---- records <-> zone ----

std::string TimeOfDayText(std::int64_t seconds) {
    // The date is a dummy that lets the text be parsed as a full date-time; FromRecord takes it
    // off again. 7500 seconds give 7500 / 3600 = 2 hours, 125 % 60 = 5 minutes and 0 seconds, so
    // "02:05:00".
    return "0001-01-01 " + Two(static_cast<int>(seconds / 3600)) + ":" +
           Two(static_cast<int>(seconds / 60 % 60)) + ":" + Two(static_cast<int>(seconds % 60));
}

MyTransitionTime ToRecord(const RuleTimeZone::Transition& t) {
    MyTransitionTime r;
    r.Day = t.day;
    r.DayOfWeek = t.dayOfWeek;
    r.IsFixedDateRule = t.isFixedDateRule;
    r.Month = t.month;
    r.TimeOfDay = TimeOfDayText(t.timeOfDaySeconds);
    r.Week = t.week;
    return r;
}

// Reverse of ToRecord. The time of day is the one field kept as text, so it is the one that can
// fail, and then there is no transition at all.
std::optional<RuleTimeZone::Transition> FromRecord(const MyTransitionTime& r) {
    const std::optional<engine::DateTime> time = DateTimeServer::TryGetDateTime(r.TimeOfDay);
    if (!time) {
        return std::nullopt;
    }
    RuleTimeZone::Transition t;
    t.isFixedDateRule = r.IsFixedDateRule;
    t.month = r.Month;
    t.week = r.Week;
    t.day = r.Day;
    t.dayOfWeek = r.DayOfWeek;
    t.timeOfDaySeconds = time->SecondsSince(time->Date());
    return t;
}

// Puts the rule's index into the key, so that each rule has its own records.
std::string RuleKey(Common member, int i) {
    return SaveKey::GetSaveKey(member, std::vector<int>{i});
}

// Writes one record for the zone and four for each rule: dates, daylight delta, end and start
// transition. RebuildZone reads the same keys, so the two functions must change together.
void StoreZone(const RuleTimeZone& zone) {
    SaveManager& store = SaveManager::Instance();
    MyTimeZone record;
    record._id = zone.id;
    // Division and remainder both keep the sign, so a negative offset survives the split: -12600
    // becomes -3 hours, -30 minutes and 0 seconds, and SpanSeconds adds these up to -12600 again.
    record._baseUtcOffsetHours = static_cast<int>(zone.baseUtcOffsetSeconds / 3600);
    record._baseUtcOffsetMinutes = static_cast<int>(zone.baseUtcOffsetSeconds / 60 % 60);
    record._baseUtcOffsetSeconds = static_cast<int>(zone.baseUtcOffsetSeconds % 60);
    record._displayName = zone.displayName;
    record._standardName = zone.standardName;
    record._daylightName = zone.daylightName;
    record._adjustmentRuleCount = static_cast<int>(zone.rules.size());
    record._supportsDaylightSavingTime = zone.supportsDaylightSavingTime;
    // TimeZoneFromRecords looks at this flag to tell a stored zone from a missing one.
    record.isInitialized = true;
    store.SetClass(File::common, SaveKey::GetSaveKey(Common::TimeZone), record);
    for (int i = 0; i < record._adjustmentRuleCount; ++i) {
        const RuleTimeZone::Rule& rule = zone.rules[static_cast<std::size_t>(i)];
        MyAdjustmentRule dates;
        dates.DateStart = DateTimeServer::GetDateTimeToStr(rule.dateStart);
        dates.DateEnd = DateTimeServer::GetDateTimeToStr(rule.dateEnd);
        MyTimeSpan delta;
        delta.Days = 0;
        // Hours are not reduced to a day, so Days can stay 0 without losing anything.
        delta.Hours = static_cast<int>(rule.daylightDeltaSeconds / 3600);
        delta.Minutes = static_cast<int>(rule.daylightDeltaSeconds / 60 % 60);
        delta.Seconds = static_cast<int>(rule.daylightDeltaSeconds % 60);
        delta.Milliseconds = 0;
        store.SetClass(File::common, RuleKey(Common::TZARDate, i), dates);
        store.SetClass(File::common, RuleKey(Common::TZARTimeSpan, i), delta);
        store.SetClass(File::common, RuleKey(Common::TZARTransitionTimeEnd, i), ToRecord(rule.end));
        store.SetClass(File::common, RuleKey(Common::TZARTransitionTimeStart, i), ToRecord(rule.start));
    }
    // Saved once at the end, after the rule count and the rules it refers to have been set.
    store.Save(File::common);
}

// The zone rebuilt from the stored records, or why it cannot be.
std::optional<RuleTimeZone> RebuildZone(const MyTimeZone& record, std::string& error) {
    // Bounds the loop below, so that a damaged count cannot make it read and build a huge number
    // of rules.
    constexpr int kMaxRules = 1000;
    if (record._adjustmentRuleCount < 0 || record._adjustmentRuleCount > kMaxRules) {
        error = "rule count out of range";
        return std::nullopt;
    }
    SaveManager& store = SaveManager::Instance();
    RuleTimeZone zone;
    zone.id = record._id;
    zone.baseUtcOffsetSeconds = SpanSeconds(0, record._baseUtcOffsetHours, record._baseUtcOffsetMinutes,
                                            record._baseUtcOffsetSeconds);
    zone.displayName = record._displayName;
    zone.standardName = record._standardName;
    zone.daylightName = record._daylightName;
    zone.supportsDaylightSavingTime = record._supportsDaylightSavingTime;
    for (int i = 0; i < record._adjustmentRuleCount; ++i) {
        const auto dates = store.GetClass(File::common, RuleKey(Common::TZARDate, i), MyAdjustmentRule{});
        const auto delta = store.GetClass(File::common, RuleKey(Common::TZARTimeSpan, i), MyTimeSpan{});
        const auto end =
            store.GetClass(File::common, RuleKey(Common::TZARTransitionTimeEnd, i), MyTransitionTime{});
        const auto start =
            store.GetClass(File::common, RuleKey(Common::TZARTransitionTimeStart, i), MyTransitionTime{});
        RuleTimeZone::Rule rule;
        const auto dateStart = DateTimeServer::TryGetDateTime(dates.DateStart);
        const auto dateEnd = DateTimeServer::TryGetDateTime(dates.DateEnd);
        const auto startT = FromRecord(start);
        const auto endT = FromRecord(end);
        // One unreadable rule rejects the whole zone; leaving the rule out would give wrong times
        // in the period it covers. The caller then captures the device zone again.
        if (!dateStart || !dateEnd || !startT || !endT) {
            error = "rule " + std::to_string(i) + " has a date that cannot be read";
            return std::nullopt;
        }
        rule.dateStart = dateStart->Date();
        rule.dateEnd = dateEnd->Date();
        rule.start = *startT;
        rule.end = *endT;
        rule.daylightDeltaSeconds = SpanSeconds(delta.Days, delta.Hours, delta.Minutes, delta.Seconds);
        // A rule holds its delta in whole seconds, so milliseconds cannot be represented and are
        // refused instead of dropped. StoreZone writes 0 here.
        if (delta.Milliseconds != 0) {
            error = "rule " + std::to_string(i) + " has a daylight delta with milliseconds";
            return std::nullopt;
        }
        zone.rules.push_back(rule);
    }
    // Validate returns the reason when something is wrong, so a value here means failure.
    if (std::optional<std::string> invalid = zone.Validate()) {
        error = *invalid;
        return std::nullopt;
    }
    return zone;
}

// Reduces the engine's response to a flag and a body, the form that a replacement set through
// SetHttpGet also delivers.
void EngineHttpGet(const std::string& url, double timeoutSeconds,
                   std::function<void(bool ok, const std::string& body)> done) {
    // The game clock is program-wide: the reply only sets it and runs the
    // caller's action.
    engine::HttpClient::Instance().Get(
        engine::Owner::None(), url,
        [done = std::move(done)](const engine::HttpResponse& r) { done(r.Ok(), r.body); }, timeoutSeconds);
}

// Looks the device's zone name up in the time zone database, together with the current UTC time.
// That time comes from the system clock and not from the game clock, because the game clock itself
// needs the zone for its conversion.
RuleTimeZone CaptureDeviceZone() {
    Seams& seams = TheSeams();
    const std::string name = seams.deviceZone ? seams.deviceZone() : platform::Services::TimeZone().Name();
    return TimeZoneCapture::FromTzdb(name, seams.captureNow ? seams.captureNow() : SystemNowUtc());
}

} // namespace

// ---- instance and seams ----

DateTimeServer& DateTimeServer::Instance() {
    // Created on first use without a lock, so the first call must not run on two threads at once.
    if (!Slot()) {
        Slot().reset(new DateTimeServer());
    }
    return *Slot();
}

void DateTimeServer::DestroyInstance() {
    Slot().reset();
}

void DateTimeServer::SetDeviceZoneProvider(std::function<std::string()> provider) {
    TheSeams().deviceZone = std::move(provider);
}
void DateTimeServer::SetHttpGet(HttpGet get) {
    TheSeams().httpGet = std::move(get);
}
void DateTimeServer::SetOnServerTimeUpdated(std::function<void()> post) {
    TheSeams().onServerTimeUpdated = std::move(post);
}
void DateTimeServer::SetCaptureClock(std::function<engine::DateTime()> nowUtc) {
    TheSeams().captureNow = std::move(nowUtc);
}
// Also forgets the backend host chosen by SetServerBaseUrl. The instance and its cached zone stay;
// DestroyInstance or ClearMyTimeZone drops those.
void DateTimeServer::ResetSeams() {
    TheSeams() = Seams{};
    ServerBaseUrl().clear();
}

// ---- clock ----

std::string DateTimeServer::GetNowTimeStr() {
    // In debug mode the clock lives in the preferences, so the time in the player's save file is
    // left alone and is there again when the mode is switched off.
    if (IsDebugDateChange()) {
        return engine::Preferences::Instance().GetString(Pref(Prefs::debugDateChangeDateTime), kDefaultClock);
    }
    return SaveManager::Instance().GetString(File::player, SaveKey::GetSaveKey(Common::datetime),
                                             kDefaultClock);
}

engine::DateTime DateTimeServer::GetNowTime() {
    const std::string text = GetNowTimeStr();
    // The form is checked exactly because the clock is always written by GetDateTimeToStr in this
    // form; another form means that the stored text is damaged.
    if (std::optional<engine::DateTime> t = engine::DateTime::ParseExact(text, "yyyy-MM-dd HH:mm:ss")) {
        return *t;
    }
    // The clock is read over and over, so each bad text is logged once and not on every read.
    static std::set<std::string> reported;
    if (reported.insert(text).second) {
        engine::Log::Error("game clock text \"" + text + "\" is not of the form yyyy-MM-dd HH:mm:ss; using " +
                           kDefaultClock);
    }
    return DefaultClock();
}

// Adds one second per call whatever time has really passed, so it has to be called once a second.
// The day marker follows the clock: from "2018-01-01 23:59:59" the clock goes to "2018-01-02
// 00:00:00" and tmp_todays to "2018-01-02", and IsDayChange is then true until SetTodays runs. An
// unreadable clock is replaced by kDefaultClock plus one second.
void DateTimeServer::IncrementServerTime() {
    const engine::DateTime now = GetNowTime().AddSeconds(1);
    StoreClockText(GetDateTimeToStr(now));
    engine::Preferences::Instance().SetString(Pref(Prefs::tmp_todays), GetDayToStr(now, "-"));
}

// Ends in one of two ways: the action runs after the time was accepted, or the clock backend is
// told of the failure and the action is dropped. The reply handler holds copies of what it needs,
// as it may run after this function has returned.
void DateTimeServer::RequestServerTime(std::function<void()> action) {
    Seams& seams = TheSeams();
    auto fail = [](const std::string& why) {
        engine::Log::Error("time request failed: " + why);
        GameServices::Get<IClockBackend>().OnTimeRequestFailed(kTimeRequestFailed);
    };
    DateTimeServer::HttpGet get = seams.httpGet ? seams.httpGet : EngineHttpGet;
    const std::string url = ServerTimeUrl();
    const double timeout = BackendSettings::Current().timeoutSeconds;
    get(url, timeout, [action = std::move(action), fail](bool ok, const std::string& body) {
        if (!ok) {
            fail("HTTP or network error");
            return;
        }
        // With exceptions switched off, a malformed body gives a discarded value, which is not an
        // object and so fails the next check.
        const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
        if (!reply.is_object() || !reply.contains("datetime") || !reply["datetime"].is_string()) {
            fail("reply has no \"datetime\" text");
            return;
        }
        if (!ApplyZundServerTime(reply["datetime"].get<std::string>())) {
            fail("reply \"datetime\" is not a date-time");
            return;
        }
        if (action) {
            action();
        }
    });
}

// Sets the player's clock from a backend time. While a transfer is being received it leaves the
// clock alone but still returns true, so RequestServerTime goes on to its action as if the time
// had been set.
bool DateTimeServer::ApplyZundServerTime(const std::string& japanDatetime) {
    if (GameServices::Get<IClockBackend>().IsTransferReceiving()) {
        return true;
    }
    const std::optional<engine::DateTime> japan = TryGetDateTime(japanDatetime);
    if (!japan) {
        engine::Log::Error("server time \"" + japanDatetime + "\" is not a date-time; clock unchanged");
        return false;
    }
    const std::string local = GetDateTimeToStr(ConvertJapanTimeToTimeZoneTime(*japan));
    // Written straight to the player's save and not through StoreClockText, so a debug clock keeps
    // its own time when the server answers.
    SaveManager::Instance().SetString(File::player, SaveKey::GetSaveKey(Common::datetime), local);
    engine::Log::Info("日本時間" + japanDatetime + "convertTimeZone : " + local);
    // A hook set through SetOnServerTimeUpdated takes the place of the notification; the two are
    // not both sent.
    if (TheSeams().onServerTimeUpdated) {
        TheSeams().onServerTimeUpdated();
    } else {
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerTimeUpdated");
    }
    return true;
}

// Brings another backend time into the same zone as the game clock, so that it can be compared
// with GetNowTime. The clock is not changed.
std::optional<engine::DateTime> DateTimeServer::BackendTimeToGameTime(const std::string& japanText) {
    const std::optional<engine::DateTime> japan = TryGetDateTime(japanText);
    if (!japan) {
        return std::nullopt;
    }
    return ConvertJapanTimeToTimeZoneTime(*japan);
}

void DateTimeServer::SetServerBaseUrl(const std::string& baseUrl) {
    ServerBaseUrl() = baseUrl;
}

std::string DateTimeServer::ServerTimeUrl() {
    std::string base = ServerBaseUrl();
    // The configured address is used until the client has chosen a host with SetServerBaseUrl.
    if (base.empty()) {
        base = BackendSettings::Current().baseUrl;
    }
    // Trailing slashes are removed however many there are, so the joined address does not depend
    // on how the base was written.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + kTimePath;
}

// Goes from Japan time to UTC and on to the player's zone: 09:00 in Japan is 00:00 UTC, and 01:00
// in a zone one hour ahead of UTC.
engine::DateTime DateTimeServer::ConvertJapanTimeToTimeZoneTime(const engine::DateTime& t) {
    const RuleTimeZone& zone = GetTimeZone();
    if (zone.standardName == "JST") {
        engine::Log::Info("タイムゾーンが日本なので変換しない");
        return t;
    }
    return zone.FromUtc(RuleTimeZone::Japan().StandardToUtc(t));
}

// ---- time zone ----

const RuleTimeZone& DateTimeServer::GetTimeZone() {
    // The reference points into the cached zone, so it must not be kept across ClearMyTimeZone,
    // DestroyInstance or a new capture.
    return Instance().TimeZoneFromRecords();
}

// Drops the cached copy but not the stored records; the next use rebuilds the zone from them.
void DateTimeServer::ClearMyTimeZone() {
    Instance().cachedZone_.reset();
}

// Tries the cache, then the stored records, then the device. The record is read on each call even
// when a cache exists, so the cache counts only while the save still holds a zone; once that
// record is gone, the device zone is captured again.
const RuleTimeZone& DateTimeServer::TimeZoneFromRecords() {
    const MyTimeZone record =
        SaveManager::Instance().GetClass(File::common, SaveKey::GetSaveKey(Common::TimeZone), MyTimeZone{});
    if (cachedZone_ && record.isInitialized) {
        return *cachedZone_;
    }
    if (record.isInitialized) {
        std::string error;
        if (std::optional<RuleTimeZone> zone = RebuildZone(record, error)) {
            engine::Log::Info("TimeZone設定済み:" + zone->standardName + " " + zone->daylightName);
            cachedZone_ = std::make_unique<RuleTimeZone>(std::move(*zone));
            return *cachedZone_;
        }
        engine::Log::Error("stored time zone cannot be rebuilt (" + error +
                           "); capturing the device zone again");
    }
    // Reached when no zone is stored or the stored one cannot be rebuilt. The capture is stored at
    // once, so later runs keep this zone even if the device's setting changes.
    RuleTimeZone zone = CaptureDeviceZone();
    StoreZone(zone);
    engine::Log::Info("TimeZone設定する:" + zone.standardName + " " + zone.daylightName);
    cachedZone_ = std::make_unique<RuleTimeZone>(std::move(zone));
    return *cachedZone_;
}

// ---- markers and debug mode ----

void DateTimeServer::SetTodays() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    // Marks the current day as dealt with. The day is written in the same form as in
    // IncrementServerTime, because IsDayChange compares the two as plain text.
    prefs.SetString(Pref(Prefs::todays), GetDayToStr(GetNowTime(), "-"));
    prefs.Save();
}

// True for a difference in either direction, so a clock set back to an earlier day counts as a
// change too.
bool DateTimeServer::IsDayChange() {
    const engine::Preferences& prefs = engine::Preferences::Instance();
    return prefs.GetString(Pref(Prefs::todays), kNoMarker) !=
           prefs.GetString(Pref(Prefs::tmp_todays), kNoMarker);
}

bool DateTimeServer::IsDebugDateChange() {
    return engine::Preferences::Instance().GetInt(Pref(Prefs::debugDateChange), 0) != 0;
}

// Flips only the flag. Both clocks keep their stored times, and the next read uses the other one.
void DateTimeServer::SetDebugDateChange(bool flag) {
    engine::Preferences::Instance().SetInt(Pref(Prefs::debugDateChange), flag ? 1 : 0);
}

// ---- texts and arithmetic ----

std::optional<engine::DateTime> DateTimeServer::TryGetDateTime(const std::string& text) {
    return engine::DateTime::Parse(text);
}

// Gives a usable date in every case, the fallback date with a warning if need be. A caller that
// must tell bad input from a real date needs TryGetDateTime.
engine::DateTime DateTimeServer::GetDateTime(const std::string& text) {
    if (std::optional<engine::DateTime> t = TryGetDateTime(text)) {
        return *t;
    }
    if (text.empty()) {
        engine::Log::Warning("引数がNullです");
    } else {
        engine::Log::Warning(text + "をDateTime型に変換できませんでした。不正な引数です");
    }
    return *engine::DateTime::Parse(kFallbackDate);
}

std::string DateTimeServer::GetDateTimeToStr(const engine::DateTime& t) {
    return t.ToString("yyyy-MM-dd HH:mm:ss");
}

// With "/", " " and ":" this gives "2018/01/02 03:04:05". The year is not padded, so a year below
// 1000 comes out shorter.
std::string DateTimeServer::GetDateTimeToStr(const engine::DateTime& t, const std::string& daySeparator,
                                             const std::string& bridgeSeparator,
                                             const std::string& timeSeparator) {
    return std::to_string(t.Year()) + daySeparator + Two(t.Month()) + daySeparator + Two(t.Day()) +
           bridgeSeparator + Two(t.Hour()) + timeSeparator + Two(t.Minute()) + timeSeparator +
           Two(t.Second());
}

std::string DateTimeServer::GetDayToStr(const engine::DateTime& t, const std::string& separator) {
    return std::to_string(t.Year()) + separator + Two(t.Month()) + separator + Two(t.Day());
}

// With isDebug set it gives the day before the game clock's day.
std::string DateTimeServer::GetNowDay(bool isDebug) {
    const engine::DateTime now = GetNowTime();
    return GetDayToStr(isDebug ? now.AddDays(-1) : now, "-");
}

// Positive when t lies in the past of the game clock, negative when it is still to come.
std::chrono::seconds DateTimeServer::GetTimeSpan(const engine::DateTime& t) {
    return std::chrono::seconds(GetNowTime().SecondsSince(t));
}

// Counts from "from" to "to", so the result is negative when "to" is the earlier one.
double DateTimeServer::GetTimeSpanToSec(const engine::DateTime& to, const engine::DateTime& from) {
    return static_cast<double>(to.SecondsSince(from));
}

// The parts are summed to seconds first, so 90 minutes is a valid argument, and negative parts go
// back in time.
engine::DateTime DateTimeServer::GetAddTime(const engine::DateTime& t, int days, int hours, int minutes,
                                            int seconds) {
    return t.AddSeconds(SpanSeconds(days, hours, minutes, seconds));
}

engine::DateTime DateTimeServer::GetAddTimeToCurrentTime(int days, int hours, int minutes, int seconds) {
    return GetAddTime(GetNowTime(), days, hours, minutes, seconds);
}

// Returns 0 once the given time has passed since t, otherwise the seconds still to wait. A t in
// the future adds to the wait: 10 seconds ahead with a limit of one minute gives 70.
int DateTimeServer::CheckTimeElapsed(const engine::DateTime& t, int days, int hours, int minutes,
                                     int seconds) {
    return CheckTimeElapsedSpan(std::chrono::seconds(GetNowTime().SecondsSince(t)), days, hours, minutes,
                                seconds);
}

// Compares the limit part by part from days down to seconds, so hours must be below 24 and minutes
// and seconds below 60. With a limit of 1 hour, a span of 3599000 ms splits into 0 days, 0 hours,
// 59 minutes and 59 seconds; 0 hours is less than 1, so the time has not passed and the result is
// 3600 - 3599 = 1. Reaching the limit exactly counts as passed.
int DateTimeServer::CheckTimeElapsedSpan(std::chrono::milliseconds span, int days, int hours, int minutes,
                                         int seconds) {
    const std::int64_t ms = span.count();
    // Whole components, each truncated toward zero (all share the span's sign).
    const std::int64_t D = ms / 86400000;
    const std::int64_t H = ms / 3600000 % 24;
    const std::int64_t M = ms / 60000 % 60;
    const std::int64_t S = ms / 1000 % 60;
    const bool passed =
        D > days ||
        (D == days && (H > hours || (H == hours && (M > minutes || (M == minutes && S >= seconds)))));
    if (passed) {
        return 0;
    }
    // Milliseconds are cut off before the subtraction, so a begun second still counts as a full
    // second to wait.
    return static_cast<int>(SpanSeconds(days, hours, minutes, seconds) - ms / 1000);
}

} // namespace game
