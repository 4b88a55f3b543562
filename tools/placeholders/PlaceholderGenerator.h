#pragma once

#include "tools/placeholders/PlaceholderManifest.h"

#include <string>
#include <vector>

namespace tools {

// Writes what a merged manifest lists under an output folder:
//   atlases  -> <path>.png (the packed sheet) + <path>.json (SpriteAtlas format)
//   textures -> <path>.png
//   sounds   -> <path>.wav
// It remembers a hash of every entry in <out>/.placeholders-state.json and
// rewrites only outputs whose entry changed or whose file is gone.
class PlaceholderGenerator {
public:
    struct Report {
        int written = 0;
        int unchanged = 0;
        int removed = 0;
        std::vector<std::string> errors;
        bool Ok() const { return errors.empty(); }
    };

    explicit PlaceholderGenerator(std::string outDir) : outDir_(std::move(outDir)) {}

    Report Generate(const PlaceholderManifest& manifest);

    // Shelf packing of the atlas's sprites; public for tests. Returns the
    // sheet size and fills each sprite's top-left corner.
    struct Packed {
        int width = 0;
        int height = 0;
        std::vector<std::pair<int, int>> positions;
    };
    static Packed Pack(const std::vector<PlaceholderImage>& sprites);

private:
    bool WriteAtlas(const PlaceholderAtlas& atlas, std::string& error);
    bool WriteTexture(const PlaceholderTexture& texture, std::string& error);
    bool WriteSound(const PlaceholderSound& sound, std::string& error);
    std::string OutPath(const std::string& path, const std::string& extension) const;

    std::string outDir_;
};

} // namespace tools
