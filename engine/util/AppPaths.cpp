/*
 * Resolves the application's folders anew on each call: a folder set explicitly wins, then a
 * non-empty environment variable, then a default. The overrides sit in one shared state behind a
 * mutex that the folder getters, the setters and Reset lock, while Version only reads the
 * settings. No resolved path is kept, so a changed override or variable shows at the next call.
 */
#include "engine/util/AppPaths.h"

#include "engine/util/Settings.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>

namespace engine {
namespace {

struct PathState {
    // Not recursive, so a method holding it must not call another that locks it; CacheDir reads
    // dataDir directly instead of calling DataDir.
    std::mutex mutex;
    std::optional<std::string> dataDir;
    std::optional<std::string> cacheDir;
    // An empty list that was set still counts as set and yields no roots, unlike an unset
    // optional.
    std::optional<std::vector<std::string>> contentDirs;
};

PathState& State() {
    static PathState state;
    return state;
}

// A variable that is set but empty counts as unset.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string Home() {
    return EnvOr("HOME", "/tmp");
}

std::string AppFolder() {
    const Settings& s = Settings::Current();
    return s.GetString("/companyName", "DefaultCompany") + "/" + s.GetString("/productName", "Game");
}

// Empty parts are dropped: "a::b:" gives a and b.
std::vector<std::string> SplitColons(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ':')) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

} // namespace

std::string AppPaths::DataDir() {
    std::lock_guard lock(State().mutex);
    if (State().dataDir) {
        return *State().dataDir;
    }
    return EnvOr("XDG_DATA_HOME", Home() + "/.local/share") + "/" + AppFolder();
}

std::string AppPaths::CacheDir() {
    std::lock_guard lock(State().mutex);
    if (State().cacheDir) {
        return *State().cacheDir;
    }
    // An explicit data folder takes the cache with it: /tmp/x gives /tmp/x/cache, ahead of
    // XDG_CACHE_HOME.
    if (State().dataDir) {
        return *State().dataDir + "/cache";
    }
    return EnvOr("XDG_CACHE_HOME", Home() + "/.cache") + "/" + AppFolder();
}

std::vector<std::string> AppPaths::ContentDirs() {
    std::lock_guard lock(State().mutex);
    if (State().contentDirs) {
        return *State().contentDirs;
    }
#ifdef GAME_DEFAULT_CONTENT_DIRS
    return SplitColons(EnvOr("GAME_CONTENT_DIRS", GAME_DEFAULT_CONTENT_DIRS));
#else
    return SplitColons(EnvOr("GAME_CONTENT_DIRS", "content"));
#endif
}

std::string AppPaths::Version() {
    return Settings::Current().GetString("/version", "1.0.0");
}

void AppPaths::SetDataDir(const std::string& dir) {
    std::lock_guard lock(State().mutex);
    State().dataDir = dir;
}

void AppPaths::SetCacheDir(const std::string& dir) {
    std::lock_guard lock(State().mutex);
    State().cacheDir = dir;
}

void AppPaths::SetContentDirs(const std::vector<std::string>& dirs) {
    std::lock_guard lock(State().mutex);
    State().contentDirs = dirs;
}

void AppPaths::Reset() {
    std::lock_guard lock(State().mutex);
    State().dataDir.reset();
    State().cacheDir.reset();
    State().contentDirs.reset();
}

} // namespace engine
