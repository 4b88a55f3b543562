#pragma once

#include "tools/placeholders/PlaceholderManifest.h"

#include <SDL.h>

namespace tools {

// Paints a placeholder picture into a region of an RGBA surface: the shape
// with a darker outline, anti-aliased, and its label centred in the CJK font
// (sprites with slice borders get no label).
class PlaceholderPainter {
public:
    static void Paint(const PlaceholderImage& image, SDL_Surface* target, int x, int y);

private:
    static void PaintShape(const PlaceholderImage& image, SDL_Surface* target, int x, int y);
    static void PaintLabel(const PlaceholderImage& image, SDL_Surface* target, int x, int y);
};

} // namespace tools
