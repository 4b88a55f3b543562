/*
 * Changes part of the colour of a UI graphic or sprite renderer and leaves the rest as it was. The
 * public overloads unpack their arguments and hand over to two file-local templates, which read
 * the target's current colour, replace a part and set the whole colour again. ChangeColor skips
 * the reading and overwrites all four components.
 */
#include "game/framework/ColorExtension.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRenderer.h"

namespace game {

namespace {

// Graphics and sprite renderers keep their colour the same way.
template <typename Target> void KeepAlphaSetColor(Target& target, float red, float green, float blue) {
    // The alpha is read back from the target, so a graphic faded to 0.5 stays at 0.5 under its new
    // colour.
    target.SetColor({red, green, blue, target.GetColor().a});
}

template <typename Target> void KeepColorSetAlpha(Target& target, float alpha) {
    engine::Color c = target.GetColor();
    c.a = alpha;
    target.SetColor(c);
}

} // namespace

void ColorExtension::SetColor(engine::Graphic& target, const engine::Color& colour) {
    KeepAlphaSetColor(target, colour.r, colour.g, colour.b);
}

void ColorExtension::SetColor(engine::Graphic& target, float red, float green, float blue) {
    KeepAlphaSetColor(target, red, green, blue);
}

// Only colour.a is used here; its red, green and blue are ignored.
void ColorExtension::SetAlpha(engine::Graphic& target, const engine::Color& colour) {
    KeepColorSetAlpha(target, colour.a);
}

void ColorExtension::SetAlpha(engine::Graphic& target, float alpha) {
    KeepColorSetAlpha(target, alpha);
}

void ColorExtension::ChangeColor(engine::Graphic& target, const engine::Color& colour) {
    target.SetColor(colour);
}

void ColorExtension::SetColor(engine::SpriteRenderer& target, const engine::Color& colour) {
    KeepAlphaSetColor(target, colour.r, colour.g, colour.b);
}

void ColorExtension::SetColor(engine::SpriteRenderer& target, float red, float green, float blue) {
    KeepAlphaSetColor(target, red, green, blue);
}

void ColorExtension::SetAlpha(engine::SpriteRenderer& target, const engine::Color& colour) {
    KeepColorSetAlpha(target, colour.a);
}

void ColorExtension::SetAlpha(engine::SpriteRenderer& target, float alpha) {
    KeepColorSetAlpha(target, alpha);
}

} // namespace game
