/*
 * Maps a resource name to the first matching file under the content roots and reads it; an
 * unusable name or a missing file gives nullopt.
 */
#include "game/framework/BuiltInText.h"

#include "engine/util/AppPaths.h"
#include "engine/util/FileBytes.h"

#include <filesystem>

namespace game {

std::optional<std::string> BuiltInText::FindPath(const std::string& resourcePath) {
    // Resource names are plain relative paths; anything leaving the roots is no resource.
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find("..") != std::string::npos) {
        return std::nullopt;
    }
    for (const std::string& root : engine::AppPaths::ContentDirs()) {
        // All endings are tried in one root before the next root, so a ".txt" in the first root
        // wins over a ".json" in the second.
        for (const char* ext : {".json", ".txt", ""}) {
            const std::string path = root + "/" + resourcePath + ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) {
                return path;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> BuiltInText::Load(const std::string& resourcePath) {
    const std::optional<std::string> path = FindPath(resourcePath);
    if (!path) {
        return std::nullopt;
    }
    return engine::FileBytes::Read(*path);
}

} // namespace game
