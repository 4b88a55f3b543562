/*
 * Checks which time zone Services hands out and how it converts UTC instants to local time. Each
 * test starts from fresh fakes, switches zones by name and compares the converted hours. The last
 * test compares the system provider with the date library directly.
 */
#include "platform/NamedTimeZone.h"
#include "platform/Services.h"
#include "platform/SystemTimeZone.h"

#include "engine/util/Log.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

date::sys_seconds Utc(int y, unsigned m, unsigned d, int hour) {
    return date::sys_days{date::year{y} / m / d} + hours{hour};
}

// Local times have a different type from UTC instants, so the compiler rejects a comparison that
// mixes the two.
date::local_seconds Local(int y, unsigned m, unsigned d, int hour) {
    return date::local_days{date::year{y} / m / d} + hours{hour};
}

class TimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Services::InstallFakes(); }
    void TearDown() override { platform::Services::Reset(); }
};

} // namespace

TEST_F(TimeZoneTest, FakesStartInUtc) {
    EXPECT_EQ(platform::Services::TimeZone().Name(), "UTC");
    EXPECT_EQ(platform::Services::TimeZone().ToLocal(Utc(2018, 5, 17, 8)), Local(2018, 5, 17, 8));
}

TEST_F(TimeZoneTest, NamedZoneReplacesTheDeviceZoneWithItsDaylightRules) {
    ASSERT_TRUE(platform::Services::UseTimeZone("America/New_York"));
    const platform::TimeZoneProvider& zone = platform::Services::TimeZone();
    EXPECT_EQ(zone.Name(), "America/New_York");
    // Japan 17:00 is 08:00 UTC: 04:00 in summer (UTC-4), 03:00 in winter (UTC-5).
    EXPECT_EQ(zone.ToLocal(Utc(2018, 5, 17, 8)), Local(2018, 5, 17, 4));
    EXPECT_EQ(zone.ToLocal(Utc(2018, 12, 17, 8)), Local(2018, 12, 17, 3));

    ASSERT_TRUE(platform::Services::UseTimeZone("Asia/Tokyo"));
    // Asks the accessor again, since zone was bound before the second switch. Tokyo is UTC+9 all
    // year: 8 + 9 = 17.
    EXPECT_EQ(platform::Services::TimeZone().ToLocal(Utc(2018, 5, 17, 8)), Local(2018, 5, 17, 17));
}

TEST_F(TimeZoneTest, UnknownNameKeepsTheZone) {
    ASSERT_TRUE(platform::Services::UseTimeZone("Asia/Taipei"));
    engine::Log::SetCapture(true);
    EXPECT_FALSE(platform::Services::UseTimeZone("Nowhere/Atlantis"));
    engine::Log::SetCapture(false);
    // A refused name leaves the earlier choice in force rather than falling back to UTC.
    EXPECT_EQ(platform::Services::TimeZone().Name(), "Asia/Taipei");
    EXPECT_FALSE(platform::NamedTimeZone("Nowhere/Atlantis").IsValid());
}

TEST_F(TimeZoneTest, SystemZoneIsTheLocalZone) {
    const platform::SystemTimeZone system;
    ASSERT_NE(system.Zone(), nullptr);
    // Comparing pointers is enough, because the zone database holds one object for each zone.
    EXPECT_EQ(system.Zone(), date::current_zone());
}
