#pragma once

#include "platform/TimeZoneProvider.h"

namespace platform {

// The zone the system is set to (its local time), read once.
class SystemTimeZone : public TimeZoneProvider {
public:
    SystemTimeZone();
    const date::time_zone* Zone() const override { return zone_; }

private:
    const date::time_zone* zone_ = nullptr;
};

} // namespace platform
