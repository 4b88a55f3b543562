#pragma once

#include "tools/placeholders/PlaceholderManifest.h"

#include <SDL.h>

namespace tools {

// Drawn icons that must read as what they are (hearts, candy, hint glasses,
// faces, message bubbles, the gauge, photos, tab and button icons), with
// cairo, antialiased, into a region of an RGBA surface; chosen by "draw".
class PlaceholderIcons {
public:
    // False when the drawing kind is unknown (the caller paints the shape).
    static bool Draw(const PlaceholderImage& image, SDL_Surface* target, int x, int y);
};

} // namespace tools
