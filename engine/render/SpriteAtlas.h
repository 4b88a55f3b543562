#pragma once

#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Our atlas format: one sheet image plus a JSON file of named rects,
//   {"sheet": "Common.png", "width": 512, "height": 256,
//    "sprites": [{"name": "btn_ok", "x": 0, "y": 0, "w": 200, "h": 80,
//                 "border": [l, b, r, t], "pivot": [0.5, 0.5]}]}
// x and y are the rect's top-left corner in the sheet; border and pivot are
// optional.
class SpriteAtlas {
public:
    // Null (and *error set) for a malformed description or a missing rect.
    static std::shared_ptr<SpriteAtlas> FromJson(const std::string& name, const nlohmann::json& json,
                                                 std::shared_ptr<Texture> sheet,
                                                 std::string* error = nullptr);
    static std::shared_ptr<SpriteAtlas> FromJsonText(const std::string& name, std::string_view text,
                                                     std::shared_ptr<Texture> sheet,
                                                     std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& Sheet() const { return sheet_; }
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    std::vector<std::string> SpriteNames() const;
    size_t SpriteCount() const { return sprites_.size(); }

private:
    std::string name_;
    std::shared_ptr<Texture> sheet_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

} // namespace engine
