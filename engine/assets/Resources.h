#pragma once

#include "engine/assets/ResourcesLibrary.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The process-wide content lookup, by path without extension, e.g.
// "Prefabs/Dialog", "infos/Quest", "Atlas/Common/btn_ok". Built-in content
// roots first, then loose files in the cache folder, then loaded asset
// bundles (see ResourcesLibrary). A missing or malformed file logs a message
// naming it and yields null.
class Resources {
public:
    static ResourcesLibrary& Library();

    // The first existing file on disk (built-in roots, then the cache folder)
    // for path with one of the extensions ("" = the path as it is).
    static std::optional<std::string> FindFile(const std::string& path,
                                               const std::vector<std::string>& extensions);
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::string> LoadBytes(const std::string& path);
    // JSON of "path.json"; null json (and a log line) when missing or malformed.
    static nlohmann::json LoadJson(const std::string& path);
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // Our atlas format: "path.json" naming its sheet next to it.
    static std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& path);
    // A loose image ("Sprites/Story/bg01") or an atlas sprite
    // ("SpriteAtlas/Home/chara_on_1": atlas path, then the sprite's name).
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    static std::shared_ptr<Sprite> LoadSprite(const std::string& atlasPath, const std::string& spriteName);
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
    // An asset bundle archive in the cache folder.
    static bool LoadBundle(const std::string& fileName, std::string* error = nullptr);
    static bool UnloadBundle(const std::string& bundleName);
    static void ClearCache();
};

} // namespace engine
