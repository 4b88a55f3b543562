#include "game/framework/ColorExtension.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRenderer.h"

namespace game {

void ColorExtension::SetColor(engine::Graphic& target, const engine::Color& colour) {
    SetColor(target, colour.r, colour.g, colour.b);
}

void ColorExtension::SetColor(engine::Graphic& target, float red, float green, float blue) {
    target.SetColor({red, green, blue, target.GetColor().a});
}

void ColorExtension::SetAlpha(engine::Graphic& target, const engine::Color& colour) {
    SetAlpha(target, colour.a);
}

void ColorExtension::SetAlpha(engine::Graphic& target, float alpha) {
    engine::Color c = target.GetColor();
    c.a = alpha;
    target.SetColor(c);
}

void ColorExtension::ChangeColor(engine::Graphic& target, const engine::Color& colour) {
    target.SetColor(colour);
}

void ColorExtension::SetColor(engine::SpriteRenderer& target, const engine::Color& colour) {
    SetColor(target, colour.r, colour.g, colour.b);
}

void ColorExtension::SetColor(engine::SpriteRenderer& target, float red, float green, float blue) {
    target.SetColor({red, green, blue, target.GetColor().a});
}

void ColorExtension::SetAlpha(engine::SpriteRenderer& target, const engine::Color& colour) {
    SetAlpha(target, colour.a);
}

void ColorExtension::SetAlpha(engine::SpriteRenderer& target, float alpha) {
    engine::Color c = target.GetColor();
    c.a = alpha;
    target.SetColor(c);
}

} // namespace game
