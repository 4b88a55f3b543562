#pragma once

#include <date/date.h>
#include <date/tz.h>

#include <chrono>
#include <string>

namespace platform {

// The device's time zone, with its daylight-saving rules from the system's
// time-zone database.
class TimeZoneProvider {
public:
    virtual ~TimeZoneProvider() = default;

    // Never null once a zone could be found; null only on a system without
    // a time-zone database.
    virtual const date::time_zone* Zone() const = 0;

    // The zone's name, e.g. "Asia/Taipei" ("UTC" without a zone).
    std::string Name() const;
    // A UTC instant as the zone's wall clock (UTC without a zone).
    date::local_seconds ToLocal(std::chrono::system_clock::time_point instant) const;
    date::local_seconds LocalNow() const { return ToLocal(std::chrono::system_clock::now()); }
};

} // namespace platform
