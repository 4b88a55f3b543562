/*
 * Exercises the game's server clock: conversion from Japan time to the device's zone, storage of
 * that zone, the one-second tick, the day change, and time requests. The zone is captured on first
 * use, saved as records and rebuilt from them after Restart, so many tests follow the order set
 * device zone, use it, restart, use it again. Clock and day marks live in the save data and
 * preferences. HTTP and the backend are replaced by fakes, so replies arrive inside the call.
 */
#include "ClockFixture.h"

#include "game/framework/MyTimeZone.h"
#include "game/framework/NotificationCenter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <date/tz.h>

namespace game {
namespace {

using engine::DateTime;
using File = SaveKey::SaveFileName;

// The parse result is dereferenced without a check, so the text passed in must be a valid date and
// time.
DateTime At(const std::string& text) {
    return *DateTime::Parse(text);
}

class DateTimeServerTest : public test::ClockTest {};

// One moment written twice: as Japan time, and as the wall clock of the zone must show it.
struct ZoneCase {
    std::string zone;
    std::string japan;
    std::string local;
};

// Japan is nine hours ahead of UTC with no daylight time, so 17:00 there is 08:00 UTC, and 03:00
// in Etc/GMT+5, whose sign is reversed and means five hours behind UTC. The rows around a change
// are one second apart: New York jumps from 01:59:59 to 03:00:00 in March and falls back from
// 01:59:59 to 01:00:00 in November.
const std::vector<ZoneCase> kZoneCases = {
    {"Asia/Tokyo", "2018-05-17 17:00:00", "2018-05-17 17:00:00"},
    {"Etc/GMT+5", "2018-05-17 17:00:00", "2018-05-17 03:00:00"},
    {"America/New_York", "2018-07-01 12:00:00", "2018-06-30 23:00:00"}, // EDT
    {"America/New_York", "2018-01-15 12:00:00", "2018-01-14 22:00:00"}, // EST
    {"America/New_York", "2018-03-11 15:59:59", "2018-03-11 01:59:59"}, // just before the start
    {"America/New_York", "2018-03-11 16:00:00", "2018-03-11 03:00:00"}, // start
    {"America/New_York", "2018-11-04 14:59:59", "2018-11-04 01:59:59"}, // last daylight second
    {"America/New_York", "2018-11-04 15:00:00", "2018-11-04 01:00:00"}, // end
    {"Europe/London", "2018-07-01 12:00:00", "2018-07-01 04:00:00"},    // BST
    {"Europe/London", "2018-12-01 12:00:00", "2018-12-01 03:00:00"},    // GMT
    {"Australia/Sydney", "2018-01-15 12:00:00", "2018-01-15 14:00:00"}, // AEDT over the new year
    {"Australia/Sydney", "2018-07-15 12:00:00", "2018-07-15 13:00:00"}, // AEST
    {"Australia/Sydney", "2018-12-31 23:30:00", "2019-01-01 01:30:00"}, // across the year end
};

// Results come out in table order, the same order in which the caller collects its expected texts,
// so the two lists can be compared directly.
std::vector<std::string> ConvertAll(const std::string& zone) {
    std::vector<std::string> out;
    for (const ZoneCase& c : kZoneCases) {
        if (c.zone == zone) {
            out.push_back(DateTimeServer::GetDateTimeToStr(
                DateTimeServer::ConvertJapanTimeToTimeZoneTime(At(c.japan))));
        }
    }
    return out;
}

TEST_F(DateTimeServerTest, TimeZoneTableFirstAndRebuiltRuns) {
    for (const std::string zone :
         {"Asia/Tokyo", "Etc/GMT+5", "America/New_York", "Europe/London", "Australia/Sydney"}) {
        Restart();
        // Each pass begins with an empty data folder; otherwise the zone saved by the pass before
        // would be rebuilt and the new one never captured.
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        UseDeviceZone(zone);
        std::vector<std::string> expected;
        for (const ZoneCase& c : kZoneCases) {
            if (c.zone == zone) {
                expected.push_back(c.local);
            }
        }
        EXPECT_EQ(ConvertAll(zone), expected) << zone << " first run";
        Restart();
        // Kiritimati is 14 hours ahead of UTC, so a second capture would turn 17:00 Japan time
        // into 22:00 and fail the comparison.
        UseDeviceZone("Pacific/Kiritimati"); // a later run must not look at the device again
        EXPECT_EQ(ConvertAll(zone), expected) << zone << " rebuilt";
        EXPECT_NE(engine::Log::Captured().find("TimeZone設定済み:"), std::string::npos);
    }
}

TEST_F(DateTimeServerTest, RuleZoneMatchesTheDatabase) {
    for (const std::string zone :
         {"America/New_York", "Europe/Berlin", "Australia/Sydney", "Pacific/Auckland", "America/Sao_Paulo",
          "Asia/Tokyo", "Etc/GMT+5", "America/Santiago"}) {
        Restart();
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        UseDeviceZone(zone);
        // The first call captures the zone and stores its records; the call after Restart has to
        // rebuild it from them, and that rebuilt zone is the one compared.
        DateTimeServer::GetTimeZone();
        Restart();
        const RuleTimeZone& rebuilt = DateTimeServer::GetTimeZone();
        const date::time_zone* tz = date::locate_zone(zone);
        int mismatches = 0;
        // The step is 3 days, 1 hour and 37 seconds, so the time of day drifts from sample to
        // sample and about 1,200 samples cover ten years. Expected local time is UTC plus the
        // database's offset at that second.
        for (std::int64_t t = At("2022-01-01 00:00:00").UnixSeconds();
             t < At("2032-01-01 00:00:00").UnixSeconds(); t += 86400 * 3 + 3637) {
            const auto info = tz->get_info(date::sys_seconds(std::chrono::seconds(t)));
            const DateTime expected = DateTime::FromUnixSeconds(t + info.offset.count());
            if (rebuilt.FromUtc(DateTime::FromUnixSeconds(t)) != expected) {
                ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << zone;
    }
}

TEST_F(DateTimeServerTest, InvalidRecordsAreCapturedAgain) {
    UseDeviceZone("America/New_York");
    DateTimeServer::GetTimeZone();
    // Taking out one record makes the stored set invalid as a whole. The next run has to drop it
    // and capture the current device zone, hence JST and not EST.
    SaveManager::Instance().Remove(File::common, "TZARTimeSpan_0"); // reads back as 1 d 1 h 1 min 1 s 1 ms
    SaveManager::Instance().Save(File::common);
    Restart();
    UseDeviceZone("Asia/Tokyo");
    EXPECT_EQ(DateTimeServer::GetTimeZone().standardName, "JST");
    EXPECT_NE(engine::Log::Captured().find("capturing the device zone again"), std::string::npos);
    // The new capture must have replaced the bad records, so one more restart still gives JST.
    Restart();
    EXPECT_EQ(DateTimeServer::GetTimeZone().standardName, "JST");
}

TEST_F(DateTimeServerTest, StoredRecordsUseTheRecordForm) {
    UseDeviceZone("America/New_York");
    DateTimeServer::GetTimeZone();
    SaveManager& store = SaveManager::Instance();
    const std::string zone = store.GetString(File::common, "TimeZone", "");
    EXPECT_NE(zone.find(R"("_id":"America/New_York","_baseUtcOffsetHours":-5,"_baseUtcOffsetMinutes":0)"),
              std::string::npos)
        << zone;
    EXPECT_NE(zone.find(R"("_standardName":"EST","_daylightName":"EDT")"), std::string::npos) << zone;
    EXPECT_NE(zone.find(R"("isInitialized":true)"), std::string::npos);
    // Rules are stored under keys numbered from 0, so the last one has the suffix count - 1. The
    // check for a count above 0 must stop the test, or the suffix would be -1.
    const int count = store.GetClass(File::common, "TimeZone", MyTimeZone{})._adjustmentRuleCount;
    ASSERT_GT(count, 0);
    const std::string last = std::to_string(count - 1);
    // Month 3, week 2 and day of week 0 mean the second Sunday of March, at 02:00. The span record
    // below adds one hour to the base offset of -5, which gives -4 in summer.
    EXPECT_EQ(
        store.GetString(File::common, "TZARTransitionTimeStart_" + last, ""),
        R"({"Day":8,"DayOfWeek":0,"IsFixedDateRule":false,"Month":3,"TimeOfDay":"0001-01-01 02:00:00","Week":2})");
    EXPECT_EQ(store.GetString(File::common, "TZARTimeSpan_" + last, ""),
              R"({"Days":0,"Hours":1,"Milliseconds":0,"Minutes":0,"Seconds":0})");
    // The last rule runs to the end of the calendar, so it also covers years to come.
    EXPECT_NE(store.GetString(File::common, "TZARDate_" + last, "").find("9999-12-31 00:00:00"),
              std::string::npos);
}

// SetTodays records the day in todays, and the tick writes the clock's day to tmp_todays. One
// second after 23:59:59 the two differ, and IsDayChange stays true over further ticks until
// SetTodays is called again.
TEST_F(DateTimeServerTest, DayChangeAtMidnight) {
    UseDeviceZone("Asia/Tokyo");
    SetClock("2018-05-17 23:59:59");
    DateTimeServer::SetTodays();
    EXPECT_EQ(engine::Preferences::Instance().GetString("todays"), "2018-05-17");
    DateTimeServer::IncrementServerTime();
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), "2018-05-18 00:00:00");
    EXPECT_EQ(engine::Preferences::Instance().GetString("tmp_todays"), "2018-05-18");
    EXPECT_TRUE(DateTimeServer::IsDayChange());
    DateTimeServer::IncrementServerTime();
    EXPECT_TRUE(DateTimeServer::IsDayChange());
    DateTimeServer::SetTodays();
    EXPECT_FALSE(DateTimeServer::IsDayChange());
}

TEST_F(DateTimeServerTest, BadClockTextDoesNotThrowOnTheTick) {
    SetClock("17/05/2018 5pm");
    EXPECT_NO_THROW(DateTimeServer::IncrementServerTime());
    // Unreadable text falls back to the default of 17:00:00 on 2018-05-17, and the tick adds its
    // second to that. The next tick reaches 17:00:02, so the repaired time was stored.
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), "2018-05-17 17:00:01");
    EXPECT_NO_THROW(DateTimeServer::IncrementServerTime());
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), "2018-05-17 17:00:02");
    EXPECT_NE(engine::Log::Captured().find("17/05/2018 5pm"), std::string::npos);
}

TEST_F(DateTimeServerTest, DebugDateModeKeepsTheClockInPreferences) {
    SetClock("2020-01-01 00:00:00");
    DateTimeServer::SetDebugDateChange(true);
    // Debug mode has a clock of its own, starting at the default. Ticks go to the preferences, the
    // player's saved time stays as it was, and turning the mode off brings that time back.
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), DateTimeServer::kDefaultClock);
    DateTimeServer::IncrementServerTime();
    EXPECT_EQ(engine::Preferences::Instance().GetString("debugDateChangeDateTime"), "2018-05-17 17:00:01");
    EXPECT_EQ(SaveManager::Instance().GetString(File::player, "datetime", ""), "2020-01-01 00:00:00");
    DateTimeServer::SetDebugDateChange(false);
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), "2020-01-01 00:00:00");
}

// What the fake HTTP call hands back, and whether the clock is expected to take it.
struct Reply {
    bool ok;
    std::string body;
    bool applied;
};

TEST_F(DateTimeServerTest, TimeRequestRepliesAndFailures) {
    UseDeviceZone("Etc/GMT+5");
    engine::Settings::Current().Set("/backend/baseUrl", "http://127.0.0.1:9");
    const std::vector<Reply> replies = {
        {true, R"({"datetime":"2018-05-17 17:00:00"})", true},
        {true, R"({"datetime":"not a time"})", false},
        {true, R"({"datetime":null})", false},
        {true, R"({"status":1})", false},
        {true, "<html>", false},
        {false, "", false},
    };
    for (const Reply& r : replies) {
        // The starting time differs from the one in the good reply, so an untouched clock can be
        // told from an updated one.
        SetClock("2020-02-02 02:02:02");
        std::string url;
        double timeout = 0;
        // The fake calls done before it returns, so the request is finished by the time the checks
        // below run.
        DateTimeServer::SetHttpGet([&](const std::string& u, double t, auto done) {
            url = u;
            timeout = t;
            done(r.ok, r.body);
        });
        std::vector<int> errors;
        test::FakeClockBackend::Install().failed = [&](int code) { errors.push_back(code); };
        int updated = 0;
        DateTimeServer::SetOnServerTimeUpdated([&] { ++updated; });
        bool actionRan = false;
        DateTimeServer::RequestServerTime([&] { actionRan = true; });
        EXPECT_EQ(url, "http://127.0.0.1:9/api/times.php");
        EXPECT_DOUBLE_EQ(timeout, 20.0);
        EXPECT_EQ(actionRan, r.applied) << r.body;
        EXPECT_EQ(updated, r.applied ? 1 : 0) << r.body;
        // A failed transfer, a body that is not JSON, and a missing, null or unreadable datetime
        // all report the same code, -2, exactly once. The action and the update callback must then
        // not run.
        EXPECT_EQ(errors, r.applied ? std::vector<int>{} : std::vector<int>{-2}) << r.body;
        EXPECT_EQ(DateTimeServer::GetNowTimeStr(), r.applied ? "2018-05-17 03:00:00" : "2020-02-02 02:02:02")
            << r.body;
    }
}

// While the backend reports a transfer being received, a valid server time must leave the clock
// alone.
TEST_F(DateTimeServerTest, ApplyIsSkippedDuringATransferReceive) {
    SetClock("2020-02-02 02:02:02");
    test::FakeClockBackend::Install().receiving = true;
    DateTimeServer::ApplyZundServerTime("2018-05-17 17:00:00");
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), "2020-02-02 02:02:02");
}

TEST_F(DateTimeServerTest, ApplyPostsOnServerTimeUpdated) {
    // The engine is reset before and after, so the observer object does not meet objects of other
    // tests or outlive this one.
    engine::Engine::Reset();
    UseDeviceZone("Asia/Tokyo");
    engine::Component* observer = engine::GameObject::Create("store")->AddComponent<engine::Component>();
    int posts = 0;
    observer->RegisterMessage("OnServerTimeUpdated", [&posts] { ++posts; });
    NotificationCenter::DefaultCenter()->AddObserver(observer, "OnServerTimeUpdated");
    EXPECT_TRUE(DateTimeServer::ApplyZundServerTime("2018-05-17 17:00:00"));
    // Empty text is refused and posts nothing, so the count stays at 1 from the call before.
    EXPECT_FALSE(DateTimeServer::ApplyZundServerTime(""));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), "2018-05-17 17:00:00");
    engine::Engine::Reset();
}

// The expected values are the seconds left: the limit minus the span, cut to whole seconds and
// never below 0. A span of -86400.5 s with no limit leaves 86400. A span of 30 s against a limit
// of one minute, the third limit argument, leaves 30.
TEST_F(DateTimeServerTest, CheckTimeElapsed) {
    using std::chrono::milliseconds;
    // span = clock now - t
    EXPECT_EQ(DateTimeServer::CheckTimeElapsedSpan(milliseconds(-86400500), 0, 0, 0, 0), 86400);
    EXPECT_EQ(DateTimeServer::CheckTimeElapsedSpan(milliseconds(-500), 0, 0, 0, 0), 0);
    EXPECT_EQ(DateTimeServer::CheckTimeElapsedSpan(milliseconds(5000), 0, 0, 0, 0), 0);
    EXPECT_EQ(DateTimeServer::CheckTimeElapsedSpan(milliseconds(-90000), 0, 0, 0, 0), 90);
    EXPECT_EQ(DateTimeServer::CheckTimeElapsedSpan(milliseconds(30000), 0, 0, 1, 0), 30);
    SetClock("2018-05-17 17:00:00");
    EXPECT_EQ(DateTimeServer::CheckTimeElapsed(At("2018-05-18 17:00:00"), 0, 0, 0, 0), 86400);
    EXPECT_EQ(DateTimeServer::CheckTimeElapsed(At("2018-05-17 16:00:00"), 0, 0, 0, 0), 0);
    // The time lies 60 s in the past and the limit is two minutes, so 120 - 60 leaves 60.
    EXPECT_EQ(DateTimeServer::CheckTimeElapsed(At("2018-05-17 16:59:00"), 0, 0, 2, 0), 60);
}

TEST_F(DateTimeServerTest, TextsAndFallbacks) {
    EXPECT_EQ(DateTimeServer::GetDateTimeToStr(At("2018-05-07 07:08:09"), "", "_", ""), "20180507_070809");
    // Month and day are padded to two digits but the year is not, so 0999 comes out as 999.
    EXPECT_EQ(DateTimeServer::GetDayToStr(At("0999-05-07 00:00:00"), "/"), "999/05/07");
    EXPECT_EQ(DateTimeServer::GetDateTime("2018-05-07"), At("2018-05-07 00:00:00"));
    engine::Log::ClearCapture();
    // Text that cannot be parsed gives the first day of 2018 and a log line quoting it.
    EXPECT_EQ(DateTimeServer::GetDateTime("garbage"), At("2018-01-01 00:00:00"));
    EXPECT_NE(engine::Log::Captured().find("garbageをDateTime型に変換できませんでした。不正な引数です"),
              std::string::npos);
    SetClock("2018-03-01 10:00:00");
    // True asks for the day before, which has to cross the month end: 2018 is no leap year, so 1
    // March gives 28 February.
    EXPECT_EQ(DateTimeServer::GetNowDay(true), "2018-02-28");
    EXPECT_EQ(DateTimeServer::GetNowDay(false), "2018-03-01");
    EXPECT_EQ(DateTimeServer::GetTimeSpan(At("2018-03-01 09:59:00")).count(), 60);
}

} // namespace
} // namespace game
