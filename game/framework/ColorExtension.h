#pragma once

#include "engine/core/Color.h"

namespace engine {
class Graphic;
}

namespace game {

// Colour setters of UI images and texts (any graphic).
class ColorExtension {
public:
    // Red, green, blue from colour; the target keeps its alpha.
    static void SetColor(engine::Graphic& target, const engine::Color& colour);
    static void SetColor(engine::Graphic& target, float red, float green, float blue);
    // Alpha from colour; the target keeps red, green, blue.
    static void SetAlpha(engine::Graphic& target, const engine::Color& colour);
    static void SetAlpha(engine::Graphic& target, float alpha);
    // All four components.
    static void ChangeColor(engine::Graphic& target, const engine::Color& colour);
};

} // namespace game
