/*
 * Turns the JSON settings into one plain struct and caches it per settings revision, so callers
 * can ask for it on each request without parsing again. Unusable time-outs are replaced while
 * reading, so users of the struct get positive values.
 */
#include "game/framework/BackendSettings.h"

#include "engine/util/Log.h"
#include "engine/util/Settings.h"

#include <cstdint>
#include <optional>

namespace game {

namespace {

double Seconds(const engine::Settings& settings, const char* pointer, double fallback) {
    if (!settings.Has(pointer)) {
        return fallback;
    }
    const nlohmann::json& value = settings.Json()[nlohmann::json::json_pointer(pointer)];
    // Written as a negated comparison so that NaN is refused too. 2.5 is accepted; 0, -1 and the
    // text "20" give the fallback with a warning, while a missing entry gives it silently.
    if (!value.is_number() || !(value.get<double>() > 0.0)) {
        engine::Log::Warning(std::string(pointer) + " is not a positive number of seconds; " +
                             std::to_string(fallback) + " s are used");
        return fallback;
    }
    return value.get<double>();
}

} // namespace

BackendSettings BackendSettings::Read(const engine::Settings& settings) {
    BackendSettings read;
    read.baseUrl = settings.GetString("/backend/baseUrl");
    read.timeoutSeconds = Seconds(settings, "/backend/timeoutSeconds", kDefaultTimeoutSeconds);
    read.contentBaseUrl = settings.GetString("/contentServer/baseUrl");
    read.contentTimeoutSeconds =
        Seconds(settings, "/contentServer/timeoutSeconds", kDefaultContentTimeoutSeconds);
    return read;
}

const BackendSettings& BackendSettings::Current() {
    static BackendSettings current;
    static std::optional<std::uint64_t> readAt;
    const engine::Settings& settings = engine::Settings::Current();
    // The empty optional differs from any revision, so the first call reads. The returned
    // reference stays the same object, but its fields change when a later call sees a new
    // revision.
    if (readAt != settings.Revision()) {
        current = Read(settings);
        readAt = settings.Revision();
    }
    return current;
}

} // namespace game
