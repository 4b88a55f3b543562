/*
 * Builds a set of named sprites over one shared sheet from a JSON description. FromJsonText parses
 * and hands over to FromJson, which checks each entry through ReadSprite before storing it.
 * Loading is all or nothing: the first bad entry gives null and a message in error, if the caller
 * passed one.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/util/JsonText.h"

namespace engine {
namespace {

// Returns false so that a check can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    }
    return false;
}

// Fills all but the texture, which FromJson sets. The name is read first so later messages can
// quote it. Border and pivot are optional and keep the Sprite defaults when absent.
bool ReadSprite(const nlohmann::json& entry, const Texture& sheet, Sprite& sprite, std::string* error) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        return Fail(error, "sprite entry without a name");
    }
    sprite.name = entry["name"].get<std::string>();
    for (const char* key : {"x", "y", "w", "h"}) {
        if (!entry.contains(key) || !entry[key].is_number()) {
            return Fail(error, "sprite '" + sprite.name + "' lacks '" + key + "'");
        }
    }
    // Fractional numbers pass the check above and are cut to int here, so 10.7 becomes 10.
    sprite.rect = {entry["x"].get<int>(), entry["y"].get<int>(), entry["w"].get<int>(),
                   entry["h"].get<int>()};
    const PixelRect bounds{0, 0, sheet.Width(), sheet.Height()};
    // A rect inside the sheet is unchanged by the intersection. On a sheet 64 wide, x 60 with w 8
    // is cut to 4 and refused. Emptiness is tested separately because a zero-size rect inside the
    // sheet would pass.
    if (sprite.rect.IsEmpty() || PixelRect::Intersect(sprite.rect, bounds) != sprite.rect) {
        return Fail(error, "sprite '" + sprite.name + "' lies outside the sheet");
    }
    if (entry.contains("border")) {
        const auto& b = entry["border"];
        if (!b.is_array() || b.size() != 4 || !b[0].is_number() || !b[1].is_number() || !b[2].is_number() ||
            !b[3].is_number()) {
            return Fail(error, "sprite '" + sprite.name + "' has a bad border");
        }
        // The array order is left, bottom, right, top, as in SpriteBorder.
        sprite.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    if (entry.contains("pivot")) {
        const auto& p = entry["pivot"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            return Fail(error, "sprite '" + sprite.name + "' has a bad pivot");
        }
        sprite.pivotX = p[0].get<float>();
        sprite.pivotY = p[1].get<float>();
    }
    return true;
}

} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const std::string& name, const nlohmann::json& json,
                                                   std::shared_ptr<Texture> sheet, std::string* error) {
    if (!sheet) {
        Fail(error, "atlas " + name + ": no sheet image");
        return nullptr;
    }
    if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
        Fail(error, "atlas " + name + ": no sprite list");
        return nullptr;
    }
    auto atlas = std::shared_ptr<SpriteAtlas>(new SpriteAtlas());
    atlas->name_ = name;
    atlas->sheet_ = sheet;
    for (const auto& entry : json["sprites"]) {
        auto sprite = std::make_shared<Sprite>();
        std::string reason;
        if (!ReadSprite(entry, *sheet, *sprite, &reason)) {
            Fail(error, "atlas " + name + ": " + reason);
            return nullptr;
        }
        sprite->texture = sheet;
        // A repeated name replaces the earlier sprite without an error.
        atlas->sprites_[sprite->name] = sprite;
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJsonText(const std::string& name, std::string_view text,
                                                       std::shared_ptr<Texture> sheet, std::string* error) {
    auto parsed = JsonText::Parse(text);
    if (!parsed) {
        Fail(error, "atlas " + name + ": " + parsed.error);
        return nullptr;
    }
    return FromJson(name, parsed.value, std::move(sheet), error);
}

// Returns null for an unknown name. The sprite is shared with the atlas, so changes to it are seen
// by its other holders.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& [key, value] : sprites_) {
        names.push_back(key);
    }
    return names;
}

} // namespace engine
