/*
 * Reads placeholder manifests from JSON and merges them into lists of atlases, textures and
 * sounds. AddFile loads a file and hands it to AddJson, which walks the three sections and has
 * ReadImage check each sprite and texture. The lists grow over successive calls, so the order in
 * which files are added decides which duplicate wins. Problems within a document are collected as
 * warnings and the rest is still read; AddFile fails only when the file can't be parsed or its top
 * level isn't an object.
 */
#include "tools/placeholders/PlaceholderManifest.h"

#include "engine/assets/ResourcesPath.h"
#include "engine/util/JsonText.h"

#include <set>

#include <algorithm>

namespace tools {
namespace {

// Bounds each side, so that one image at 4 bytes per pixel takes at most 8192 * 8192 * 4 =
// 268,435,456 bytes, which still fits a 32-bit int.
constexpr int kMaxSide = 8192;

// A value of the wrong type counts as missing and yields the fallback without a warning. The
// contains test must come first, because indexing a const JSON object with an absent key is not
// allowed.
std::string Str(const nlohmann::json& j, const char* key, const std::string& fallback = "") {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : fallback;
}

// Works on any list whose items have a path. The key must equal the item's own path, or later
// duplicates would not be found. A replacement keeps the earlier entry's position in the list.
template <typename List, typename Item>
void Replace(List& list, Item item, const std::string& key, std::vector<std::string>& warnings,
             const std::string& what) {
    auto same = [&](const Item& other) { return other.path == key; };
    auto it = std::find_if(list.begin(), list.end(), same);
    if (it != list.end()) {
        warnings.push_back(what + " '" + key + "' is listed twice; the later entry wins");
        *it = std::move(item);
    } else {
        list.push_back(std::move(item));
    }
}

} // namespace

// Accepts "#RRGGBB" and "#RRGGBBAA" in either letter case; without the last pair the alpha stays
// 255. Other text gives nullopt, so the caller picks the fallback.
std::optional<std::array<std::uint8_t, 4>> PlaceholderManifest::ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    std::array<std::uint8_t, 4> out{0, 0, 0, 255};
    // Here i steps over the digits after the '#'. For "#FF8000" the pairs at 0, 2 and 4 fill 255,
    // 128 and 0, and the loop ends at 6; with nine characters it runs once more and sets the
    // alpha.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const std::string pair = text.substr(i + 1, 2);
        // Both digits are checked first because std::stoi would accept a sign or leading space and
        // throw on other text. The cast is needed since std::isxdigit is undefined for negative
        // char values.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1]))) {
            return std::nullopt;
        }
        out[i / 2] = static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16));
    }
    return out;
}

// The error pointer may be null. Returning true doesn't mean every entry was accepted; Warnings
// tells what was dropped or changed. On failure nothing has been merged.
bool PlaceholderManifest::AddFile(const std::string& file, std::string* error) {
    auto parsed = engine::JsonText::ReadFile(file);
    if (!parsed) {
        if (error) {
            *error = file + ": " + parsed.error;
        }
        return false;
    }
    if (!parsed.value.is_object()) {
        if (error) {
            *error = file + ": not a JSON object";
        }
        return false;
    }
    AddJson(parsed.value, file);
    return true;
}

// An entry that is no object, has no name or has an unusable size is rejected with nullopt. Faults
// in the other checked fields cost just that field: it keeps its default, a warning is added and
// the image is still used. The name comes from "name" for sprites and from "path" for textures.
std::optional<PlaceholderImage> PlaceholderManifest::ReadImage(const nlohmann::json& entry,
                                                               const std::string& nameKey,
                                                               const std::string& where) {
    if (!entry.is_object()) {
        Warn(where + ": an entry is not an object");
        return std::nullopt;
    }
    PlaceholderImage image;
    image.name = Str(entry, nameKey.c_str());
    if (image.name.empty()) {
        Warn(where + ": an entry has no \"" + nameKey + "\"");
        return std::nullopt;
    }
    // A missing or non-numeric side becomes 0, which the range check below rejects. Fractions are
    // cut off, so 64.9 gives 64 and 0.5 is refused.
    const auto side = [&](const char* key) {
        return entry.contains(key) && entry[key].is_number() ? entry[key].get<int>() : 0;
    };
    image.w = side("w");
    image.h = side("h");
    if (image.w <= 0 || image.h <= 0 || image.w > kMaxSide || image.h > kMaxSide) {
        Warn(where + ": '" + image.name + "' needs w and h between 1 and " + std::to_string(kMaxSide));
        return std::nullopt;
    }
    image.shape = Str(entry, "shape", "rect");
    static const std::set<std::string> kShapes{"rect", "roundrect", "circle", "figure", "eyes",   "mouth",
                                               "face", "scene",     "still",  "wash",   "overlay"};
    if (!kShapes.count(image.shape)) {
        Warn(where + ": '" + image.name + "' has an unknown shape '" + image.shape + "', drawn as rect");
        image.shape = "rect";
    }
    // A missing colour parses to the same grey that the struct starts with, and an unreadable one
    // leaves that grey in place, so both end at 128, 128, 128, 255.
    const std::string color = Str(entry, "color", "#808080");
    if (auto parsed = ParseColor(color)) {
        image.color = *parsed;
    } else {
        Warn(where + ": '" + image.name + "' has a bad color '" + color + "'");
    }
    image.label = Str(entry, "label");
    image.draw = Str(entry, "draw");
    image.style = Str(entry, "style");
    // The accent stays unset when absent, so each painter can tell that from a given colour and
    // choose its own default.
    if (entry.contains("accent")) {
        const std::string accent = Str(entry, "accent");
        if (auto parsed = ParseColor(accent)) {
            image.accent = *parsed;
        } else {
            Warn(where + ": '" + image.name + "' has a bad accent '" + accent + "'");
        }
    }
    if (entry.contains("pivot")) {
        const auto& p = entry["pivot"];
        if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
            image.pivot = std::array<float, 2>{p[0].get<float>(), p[1].get<float>()};
        } else {
            Warn(where + ": '" + image.name + "' has a bad pivot (want [x, y])");
        }
    }
    if (entry.contains("border")) {
        const auto& b = entry["border"];
        // One negative or non-numeric value drops the whole border. The image then counts as
        // unsliced, which also changes its corner radius and lets the painter label it.
        if (b.is_array() && b.size() == 4 && std::all_of(b.begin(), b.end(), [](const auto& v) {
                return v.is_number() && v.template get<double>() >= 0;
            })) {
            image.border = std::array<float, 4>{b[0].get<float>(), b[1].get<float>(), b[2].get<float>(),
                                                b[3].get<float>()};
        } else {
            Warn(where + ": '" + image.name + "' has a bad border (want [l, b, r, t])");
        }
    }
    return image;
}

// Each section is optional, and one of the wrong type is skipped with a warning while the others
// are still read. The origin is used just to begin the warnings.
void PlaceholderManifest::AddJson(const nlohmann::json& json, const std::string& origin) {
    // The returned pointer refers into the json argument, so nothing is copied and it must not
    // outlive this call.
    auto list = [&](const char* key) -> const nlohmann::json* {
        if (!json.contains(key)) {
            return nullptr;
        }
        if (!json[key].is_array()) {
            Warn(origin + ": \"" + key + "\" is not a list");
            return nullptr;
        }
        return &json[key];
    };
    // Fills path even when it returns false, so that the warning can quote it.
    auto safePath = [&](const nlohmann::json& entry, std::string& path) {
        path = Str(entry, "path");
        if (!engine::ResourcesPath::IsSafe(path)) {
            Warn(origin + ": bad or missing path '" + path + "'");
            return false;
        }
        return true;
    };

    if (const auto* atlases = list("atlases")) {
        for (const auto& entry : *atlases) {
            std::string path;
            if (!entry.is_object() || !safePath(entry, path)) {
                continue;
            }
            auto it =
                std::find_if(atlases_.begin(), atlases_.end(), [&](const auto& a) { return a.path == path; });
            // An atlas is added before its sprites are looked at, so one without a valid list
            // still exists, empty. The iterator is fetched again because push_back may move the
            // vector's storage; after that only the sprites inside it grow.
            if (it == atlases_.end()) {
                atlases_.push_back({path, {}});
                it = atlases_.end() - 1;
            }
            if (!entry.contains("sprites") || !entry["sprites"].is_array()) {
                Warn(origin + ": atlas '" + path + "' has no sprite list");
                continue;
            }
            for (const auto& spriteEntry : entry["sprites"]) {
                auto sprite = ReadImage(spriteEntry, "name", origin + " atlas " + path);
                if (!sprite) {
                    continue;
                }
                // Names are compared within one atlas, so two atlases may each have a sprite of
                // the same name. Two files that list the same atlas with sprites x and y give one
                // atlas holding both.
                auto same = std::find_if(it->sprites.begin(), it->sprites.end(),
                                         [&](const auto& s) { return s.name == sprite->name; });
                if (same != it->sprites.end()) {
                    Warn(origin + ": sprite '" + sprite->name + "' of atlas '" + path + "' is listed twice");
                    *same = *sprite;
                } else {
                    it->sprites.push_back(*sprite);
                }
            }
        }
    }
    if (const auto* textures = list("textures")) {
        for (const auto& entry : *textures) {
            std::string path;
            if (!entry.is_object() || !safePath(entry, path)) {
                continue;
            }
            if (auto image = ReadImage(entry, "path", origin)) {
                Replace(textures_, PlaceholderTexture{path, *image}, path, warnings_, origin + ": texture");
            }
        }
    }
    if (const auto* sounds = list("sounds")) {
        for (const auto& entry : *sounds) {
            std::string path;
            if (!entry.is_object() || !safePath(entry, path)) {
                continue;
            }
            PlaceholderSound sound;
            sound.path = path;
            sound.kind = Str(entry, "kind", "tone");
            if (sound.kind != "tone" && sound.kind != "silence" && sound.kind != "chirp") {
                Warn(origin + ": sound '" + path + "' has an unknown kind '" + sound.kind + "', made a tone");
                sound.kind = "tone";
            }
            if (entry.contains("freq") && entry["freq"].is_number()) {
                // Values out of range are pulled to the nearest limit without a warning: 5 becomes
                // 20. A missing or non-numeric value leaves the default of 440.
                sound.freq = std::clamp(entry["freq"].get<double>(), 20.0, 20000.0);
            }
            if (entry.contains("seconds") && entry["seconds"].is_number()) {
                sound.seconds = std::clamp(entry["seconds"].get<double>(), 0.01, 600.0);
            }
            Replace(sounds_, sound, path, warnings_, origin + ": sound");
        }
    }
}

} // namespace tools
