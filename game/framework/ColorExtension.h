#pragma once

#include "engine/core/Color.h"

namespace engine {
class Graphic;
class SpriteRenderer;
} // namespace engine

namespace game {

// Colour setters of UI images and texts (any graphic) and of sprite renderers.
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

    static void SetColor(engine::SpriteRenderer& target, const engine::Color& colour);
    static void SetColor(engine::SpriteRenderer& target, float red, float green, float blue);
    static void SetAlpha(engine::SpriteRenderer& target, const engine::Color& colour);
    static void SetAlpha(engine::SpriteRenderer& target, float alpha);
};

} // namespace game
