/*
 * Converts instants through whatever zone Zone() returns and falls back to UTC when it is null.
 */
#include "platform/TimeZoneProvider.h"

namespace platform {

std::string TimeZoneProvider::Name() const {
    const date::time_zone* zone = Zone();
    return zone ? std::string(zone->name()) : std::string("UTC");
}

date::local_seconds TimeZoneProvider::ToLocal(std::chrono::system_clock::time_point instant) const {
    // floor rounds towards the past even before 1970: -0.5 s becomes -1 s, not 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(instant);
    if (const date::time_zone* zone = Zone()) {
        return zone->to_local(seconds);
    }
    return date::local_seconds{seconds.time_since_epoch()};
}

} // namespace platform
