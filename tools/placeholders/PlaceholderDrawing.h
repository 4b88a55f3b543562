#pragma once

#include "tools/placeholders/PlaceholderManifest.h"

#include <SDL.h>

namespace tools {

// Drawn placeholder pictures (antialiased, with cairo) for the story: a
// character's body with head and hair in his colour, his eyes (open, half
// closed, closed) and mouths, whole faces of minor characters, scenes
// (room, street, sea, night sky), framed stills, colour washes and overlay
// layers (petals, rain, sparkles, sunset). Geometry is in the body's pixels
// (512 x 1024), so parts with their pivots land on the face.
class PlaceholderDrawing {
public:
    // False when the image's shape is not one of these (plain shapes).
    static bool Paint(const PlaceholderImage& image, SDL_Surface* target, int x, int y);
};

} // namespace tools
