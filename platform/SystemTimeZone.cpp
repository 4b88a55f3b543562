/*
 * Looks the zone up once, at construction, and turns a failed lookup into a log line and a
 * fallback.
 */
#include "platform/SystemTimeZone.h"

#include "engine/util/Log.h"

#include <exception>

namespace platform {

SystemTimeZone::SystemTimeZone() {
    try {
        zone_ = date::current_zone();
        return;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Cannot read the local time zone, using UTC: ") + error.what());
    }
    // If this fails too, zone_ stays null, which the base class treats as UTC.
    try {
        zone_ = date::locate_zone("UTC");
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("No time-zone database: ") + error.what());
    }
}

} // namespace platform
