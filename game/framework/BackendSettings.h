#pragma once

#include <string>

namespace engine {
class Settings;
}

namespace game {

// The backend and content server settings, read in one place and shared by
// the backend client, the game clock's time request and the content
// downloads. Time-outs are whole-request seconds and may hold fractions; a
// missing, non-numeric or non-positive one gives the default.
struct BackendSettings {
    static constexpr double kDefaultTimeoutSeconds = 20.0;
    static constexpr double kDefaultContentTimeoutSeconds = 300.0;

    std::string baseUrl;                                          // "/backend/baseUrl"
    double timeoutSeconds = kDefaultTimeoutSeconds;               // "/backend/timeoutSeconds"
    std::string contentBaseUrl;                                   // "/contentServer/baseUrl"
    double contentTimeoutSeconds = kDefaultContentTimeoutSeconds; // "/contentServer/timeoutSeconds"

    // Read again only after the settings changed.
    static const BackendSettings& Current();
    static BackendSettings Read(const engine::Settings& settings);
};

} // namespace game
