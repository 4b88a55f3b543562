#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    bool help = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> settingsFile;
    std::optional<std::string> backendUrl;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::optional<float> dt;
    std::optional<std::int64_t> seed;      // the game's random draws repeat from run to run (scripted plays)
    std::optional<std::string> screenshot; // the last frame as PNG
    std::optional<std::string> script;     // scripted input, see ScriptRunner
    bool demo = false;                     // the engine's UI demo scene
    bool skipTitle =
        false; // straight into the loading scene, no backend (scripted plays of the main screens)
    bool storyStage = false;    // a stage that opens a story (scripted plays)
    bool downloadScene = false; // start at the content download scene (as /startup/downloadScene)
    bool backendStage = false;  // a stage for the transfer dialog and the gift box (scripted plays)
};

// The outcome of parsing: options, or the message of the first bad argument.
struct ParseResult {
    AppOptions options;
    std::string error;
    bool ok() const { return error.empty(); }
};

} // namespace app
