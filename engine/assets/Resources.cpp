/*
 * Forwards static calls to one shared ResourcesLibrary, so its callers see the same folders, open
 * bundles and cached objects. FindFile does its own search instead, since it takes a caller's
 * extensions and looks only at files on disk.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/ResourcesPath.h"

#include <filesystem>

namespace engine {

ResourcesLibrary& Resources::Library() {
    // Created on first use and never deleted, so destructors of other static objects can still
    // reach it at exit.
    static ResourcesLibrary* library = new ResourcesLibrary();
    return *library;
}

std::optional<std::string> Resources::FindFile(const std::string& path,
                                               const std::vector<std::string>& extensions) {
    if (!ResourcesPath::IsSafe(path)) {
        return std::nullopt;
    }
    std::vector<std::string> roots = Library().ContentDirs();
    roots.push_back(Library().CacheDir());
    // The root outranks the extension: with ".png" then ".jpg", a .jpg in the first root wins over
    // a .png in the second.
    for (const std::string& root : roots) {
        for (const std::string& ext : extensions) {
            const std::filesystem::path candidate = std::filesystem::path(root) / (path + ext);
            // With an error code, a path that cannot be queried counts as absent instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                return candidate.string();
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return Library().LoadText(path);
}

std::optional<std::string> Resources::LoadBytes(const std::string& path) {
    return Library().LoadBytes(path);
}

nlohmann::json Resources::LoadJson(const std::string& path) {
    auto json = Library().LoadJson(path);
    // A file whose whole content is the JSON literal null looks the same to the caller as a
    // missing one.
    return json ? *json : nlohmann::json(nullptr);
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    return Library().LoadTexture(path);
}

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(const std::string& path) {
    return Library().LoadAtlas(path);
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    return Library().LoadSprite(path);
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& atlasPath, const std::string& spriteName) {
    return Library().LoadSprite(atlasPath, spriteName);
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path) {
    return Library().LoadAudioClip(path);
}

bool Resources::LoadBundle(const std::string& fileName, std::string* error) {
    return Library().LoadBundle(fileName, error);
}

bool Resources::UnloadBundle(const std::string& bundleName) {
    return Library().UnloadBundle(bundleName);
}

void Resources::ClearCache() {
    Library().ClearCache();
}

} // namespace engine
