#pragma once

#include "platform/TimeZoneProvider.h"

#include <string>

namespace platform {

// A zone picked by its database name ("America/New_York"), standing in for
// the device's zone in tests.
class NamedTimeZone : public TimeZoneProvider {
public:
    // An unknown name logs an error and leaves the provider without a zone.
    explicit NamedTimeZone(const std::string& name);
    const date::time_zone* Zone() const override { return zone_; }
    bool IsValid() const { return zone_ != nullptr; }

private:
    const date::time_zone* zone_ = nullptr;
};

} // namespace platform
