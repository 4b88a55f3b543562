/*
 * Reads time from a replaceable source and turns Unix seconds into Japan-time text.
 */
#include "server/ServerClock.h"

#include "engine/util/DateTime.h"

#include <regex>

namespace server {

ServerClock::ServerClock() : source_([] { return std::chrono::system_clock::now(); }) {}

std::int64_t ServerClock::NowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

std::string ServerClock::JapanText(std::int64_t unixSeconds) {
    // Shifts by nine hours before formatting, so 0 is passed on as 32400.
    return engine::DateTime::FromUnixSeconds(unixSeconds + 9 * 3600).ToString();
}

bool ServerClock::IsDateTimeText(const std::string& text) {
    // Static, so the pattern is compiled once.
    static const std::regex form(
        R"(\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01]) ([01]\d|2[0-3]):[0-5]\d:[0-5]\d)");
    return std::regex_match(text, form);
}

} // namespace server
