#include "game/monetisation/notifications/GameClockInstant.h"

#include "game/framework/DateTimeServer.h"
#include "game/framework/RuleTimeZone.h"

namespace game {
namespace {

GameClockInstant::DeviceClock& Clock() {
    static GameClockInstant::DeviceClock clock;
    return clock;
}

date::sys_seconds DeviceNow() {
    if (Clock()) {
        return Clock()();
    }
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// A local time of the zone to UTC seconds: the standard offset, then the
// daylight delta in force at that moment.
std::int64_t ToUtcSeconds(const RuleTimeZone& zone, const engine::DateTime& local) {
    const engine::DateTime standard = zone.StandardToUtc(local);
    return standard.AddSeconds(-zone.DaylightDeltaAt(standard)).UnixSeconds();
}

} // namespace

date::sys_seconds GameClockInstant::ToInstant(const engine::DateTime& gameTime) {
    const RuleTimeZone& zone = DateTimeServer::GetTimeZone();
    const std::int64_t span = ToUtcSeconds(zone, gameTime) - ToUtcSeconds(zone, DateTimeServer::GetNowTime());
    return DeviceNow() + std::chrono::seconds(span);
}

void GameClockInstant::SetDeviceClock(DeviceClock clock) {
    Clock() = std::move(clock);
}

} // namespace game
