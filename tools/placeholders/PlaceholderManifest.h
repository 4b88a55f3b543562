#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// One picture to paint: a shape in a colour with a short label.
struct PlaceholderImage {
    std::string name; // sprite name, or the texture's path
    int w = 0;
    int h = 0;
    // rect | roundrect | circle, or a drawn picture (see PlaceholderDrawing):
    // figure | eyes | mouth | face | scene | still | wash | overlay
    std::string shape = "rect";
    std::array<std::uint8_t, 4> color{128, 128, 128, 255};
    std::string label;
    std::optional<std::array<float, 4>> border; // l, b, r, t
    // Drawn pictures: which variant (an eye's "open", a scene's "sea", ...)
    // and a second colour (hair, iris, sky).
    std::string style;
    std::optional<std::array<std::uint8_t, 4>> accent;
    std::optional<std::array<float, 2>> pivot; // x, y (0..1 of the size, y up)
    // A drawn icon in place of the shape (PlaceholderIcons): "heart", "face",
    // "bubble_left", ...; the colour tints it, the accent is its second colour.
    std::string draw;
};

struct PlaceholderAtlas {
    std::string path;
    std::vector<PlaceholderImage> sprites;
};

struct PlaceholderTexture {
    std::string path;
    PlaceholderImage image;
};

struct PlaceholderSound {
    std::string path;
    std::string kind = "tone"; // tone | silence | chirp
    double freq = 440.0;
    double seconds = 0.2;
};

// Every manifest file merged: atlases of the same path share their sprites;
// a later texture, sound or sprite of the same name replaces an earlier one.
// Bad entries are skipped with a warning naming the file.
class PlaceholderManifest {
public:
    // False (and *error naming the file) when it is not readable JSON.
    bool AddFile(const std::string& file, std::string* error);
    void AddJson(const nlohmann::json& json, const std::string& origin);

    const std::vector<PlaceholderAtlas>& Atlases() const { return atlases_; }
    const std::vector<PlaceholderTexture>& Textures() const { return textures_; }
    const std::vector<PlaceholderSound>& Sounds() const { return sounds_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }

    static std::optional<std::array<std::uint8_t, 4>> ParseColor(const std::string& text);

private:
    std::optional<PlaceholderImage> ReadImage(const nlohmann::json& entry, const std::string& nameKey,
                                              const std::string& where);
    void Warn(const std::string& message) { warnings_.push_back(message); }

    std::vector<PlaceholderAtlas> atlases_;
    std::vector<PlaceholderTexture> textures_;
    std::vector<PlaceholderSound> sounds_;
    std::vector<std::string> warnings_;
};

} // namespace tools
