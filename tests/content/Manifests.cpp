/*
 * Builds an index of the pictures and sounds named by the placeholder manifests and checks the
 * form of their entries on the way. LoadAll feeds the files to Add, which merges them into three
 * shared indexes, and the Has methods answer from those. Load the manifests before running checks
 * that ask for sprites, textures or sounds, because an unfilled index answers no to all of them.
 */
#include "tests/content/Manifests.h"

#include <regex>
#include <set>

namespace content_check {

namespace {

bool IsColour(const Json& v) {
    static const std::regex pattern("^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$");
    return v.is_string() && std::regex_match(v.get<std::string>(), pattern);
}

bool IsShape(const Json& v) {
    static const std::set<std::string> shapes{"rect", "roundrect", "circle", "figure", "eyes",   "mouth",
                                              "face", "scene",     "still",  "wash",   "overlay"};
    return v.is_string() && shapes.count(v.get<std::string>()) > 0;
}

// Shared by sprites and textures. The tests are independent, so one picture can give several
// faults.
void CheckPicture(const std::string& file, const std::string& place, const Json& p, Faults& faults) {
    const Json& w = Field(p, "w");
    const Json& h = Field(p, "h");
    // The type tests come first because get<int>() throws on a node such as a string. Sizes 1 and
    // 2048 pass; 0 and 2049 do not.
    if (!w.is_number_integer() || !h.is_number_integer() || w.get<int>() <= 0 || h.get<int>() <= 0) {
        faults.Add(file, place, "size must be positive whole numbers");
    } else if (w.get<int>() > 2048 || h.get<int>() > 2048) {
        faults.Add(file, place, "size above 2048");
    }
    if (!IsShape(Field(p, "shape"))) {
        faults.Add(file, place, "shape must be a plain shape (rect, roundrect, circle) or a drawn picture");
    }
    if (!IsColour(Field(p, "color"))) {
        faults.Add(file, place, "color must be #RRGGBB or #RRGGBBAA");
    }
    // accent and pivot are optional, so their form is tested only when the key is present.
    if (p.contains("accent") && !IsColour(Field(p, "accent"))) {
        faults.Add(file, place, "accent must be #RRGGBB or #RRGGBBAA");
    }
    if (p.contains("pivot")) {
        const Json& pivot = Field(p, "pivot");
        if (!pivot.is_array() || pivot.size() != 2 || !pivot[0].is_number() || !pivot[1].is_number()) {
            faults.Add(file, place, "pivot must be [x, y]");
        }
    }
    if (TextOr(Field(p, "label")).empty()) {
        faults.Add(file, place, "label missing");
    }
}

// Gives a reference to a static empty array when the key is missing or holds something else, so
// callers can loop over the result without a test and without a dangling temporary.
const Json& ArrayOf(const Json& node, const char* key) {
    static const Json empty = Json::array();
    const Json& v = Field(node, key);
    return v.is_array() ? v : empty;
}

} // namespace

void Manifests::Add(const std::string& file, const Json& manifest, Faults& faults) {
    if (!manifest.is_object()) {
        faults.Add(file, "top level", "must be an object");
        return;
    }
    // Another manifest may list the same shared sprite; only a repeat inside one file is a fault.
    std::set<std::string> seenSprites, seenTextures, seenSounds;
    for (const auto& atlas : ArrayOf(manifest, "atlases")) {
        const std::string path = TextOr(Field(atlas, "path"));
        if (path.empty()) {
            faults.Add(file, "atlases", "an atlas without path");
            continue;
        }
        // operator[] creates the atlas entry even if its sprite list is empty, so HasAtlas is true
        // for an atlas without sprites.
        auto& sprites = _atlases[path];
        for (const auto& sprite : ArrayOf(atlas, "sprites")) {
            const std::string name = TextOr(Field(sprite, "name"));
            const std::string place = "atlas " + path + " sprite " + name;
            if (name.empty()) {
                faults.Add(file, "atlas " + path, "a sprite without name");
                continue;
            }
            // Indexed before its form is checked, so a sprite with a bad colour is still found by
            // HasSprite and does not cause a second, misleading fault elsewhere.
            sprites.insert(name);
            // The atlas path is part of the key, so the same sprite name may appear in two
            // atlases.
            if (!seenSprites.insert(path + "/" + name).second) {
                faults.Add(file, place, "listed twice");
            }
            CheckPicture(file, place, sprite, faults);
        }
    }
    for (const auto& texture : ArrayOf(manifest, "textures")) {
        const std::string path = TextOr(Field(texture, "path"));
        if (path.empty()) {
            faults.Add(file, "textures", "a texture without path");
            continue;
        }
        _textures.insert(path);
        if (!seenTextures.insert(path).second) {
            faults.Add(file, "texture " + path, "listed twice");
        }
        CheckPicture(file, "texture " + path, texture, faults);
    }
    for (const auto& sound : ArrayOf(manifest, "sounds")) {
        const std::string path = TextOr(Field(sound, "path"));
        const std::string place = "sound " + path;
        if (path.empty()) {
            faults.Add(file, "sounds", "a sound without path");
            continue;
        }
        _sounds.insert(path);
        if (!seenSounds.insert(path).second) {
            faults.Add(file, place, "listed twice");
        }
        const Json& kind = Field(sound, "kind");
        if (!(kind == "tone" || kind == "silence" || kind == "chirp")) {
            faults.Add(file, place, "kind must be tone, silence or chirp");
        }
        // A missing length reads as 0.0 and is reported here as well.
        if (NumberOr(Field(sound, "seconds"), 0.0) <= 0.0) {
            faults.Add(file, place, "seconds must be positive");
        }
    }
}

void Manifests::LoadAll(const ContentFiles& files, Faults& faults,
                        const std::set<std::string>& checkedFiles) {
    for (const auto& file : files.JsonFilesUnder("placeholders")) {
        // Cuts the five characters of ".json", because LoadJson takes the path without its
        // extension: "placeholders/a.json" becomes "placeholders/a".
        const std::string resource = file.substr(0, file.size() - 5);
        Faults others;
        // Load and form faults of unlisted files go into a local collector that is dropped after
        // the iteration; their entries still reach the index.
        Faults& sink = checkedFiles.count(file) ? faults : others;
        Add(file, files.LoadJson(resource, sink), sink);
    }
}

bool Manifests::HasSprite(const std::string& atlasPath, const std::string& name) const {
    // find keeps the lookup const; operator[] would add an empty atlas for an unknown path.
    auto it = _atlases.find(atlasPath);
    return it != _atlases.end() && it->second.count(name) > 0;
}

} // namespace content_check
