#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Sprite;
class SpriteAtlas;
class Texture;

// Built-in resources under the content roots (AppPaths::ContentDirs), looked
// up by path without extension, e.g. "Prefabs/Dialog" or "infos/Quest".
// Loaded textures, atlases and sprites are cached; a missing or malformed
// file logs a message naming it and yields null.
class Resources {
public:
    // The first existing file for path with one of the extensions ("" = as is).
    static std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& extensions);
    static std::optional<std::string> LoadText(const std::string& path);
    // JSON of "path.json"; null json (and a log line) when missing or malformed.
    static nlohmann::json LoadJson(const std::string& path);
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // Our atlas format: "path.json" naming its sheet next to it.
    static std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& path);
    // A loose image ("Sprites/Story/bg01") or an atlas sprite
    // ("SpriteAtlas/Home/chara_on_1": atlas path, then the sprite's name).
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    static void ClearCache();
};

} // namespace engine
