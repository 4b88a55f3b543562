#pragma once

#include <string>
#include <vector>

namespace engine {

// The application's folders. The data folder holds saves, preferences and
// logs; the cache folder holds downloaded content. Both are named from the
// settings' company and product names under the XDG base folders, unless a
// folder was set explicitly (--data-dir, tests).
class AppPaths {
public:
    static std::string DataDir();
    static std::string CacheDir();
    // Built-in content roots, searched in order (source content, generated content).
    static std::vector<std::string> ContentDirs();
    static std::string Version();

    static void SetDataDir(const std::string& dir);
    static void SetCacheDir(const std::string& dir);
    static void SetContentDirs(const std::vector<std::string>& dirs);
    // Back to the defaults derived from settings and environment.
    static void Reset();
};

} // namespace engine
