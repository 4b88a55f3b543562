#pragma once

#include "game/framework/RuleTimeZone.h"

#include <string>

namespace game {

// Turns a zone of the system's time-zone database into the rule form: its
// current standard offset and names, and one rule per run of years whose
// daylight-saving transitions follow the same pattern.
class TimeZoneCapture {
public:
    // An unknown zone name gives UTC (logged).
    static RuleTimeZone FromTzdb(const std::string& zoneName, const engine::DateTime& nowUtc);
};

} // namespace game
