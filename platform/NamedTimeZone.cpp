/*
 * Looks the name up once; locate_zone throws for an unknown one, and zone_ then stays null.
 */
#include "platform/NamedTimeZone.h"

#include "engine/util/Log.h"

#include <exception>

namespace platform {

NamedTimeZone::NamedTimeZone(const std::string& name) {
    try {
        zone_ = date::locate_zone(name);
    } catch (const std::exception& error) {
        engine::Log::Error("Unknown time zone \"" + name + "\": " + error.what());
    }
}

} // namespace platform
