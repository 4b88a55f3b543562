/*
 * Exposes a sprite layer's colour and alpha as tween properties that are written through SetColor,
 * like a change from any other caller.
 */
#include "engine/ui/SpriteTweens.h"

#include "engine/tween/TweenProperty.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {

Tween TweenSpriteColor(SpriteRenderer* sprite, Color to, float seconds) {
    return TweenProperty(sprite, &SpriteRenderer::GetColor, &SpriteRenderer::SetColor, to, seconds);
}

Tween TweenSpriteAlpha(SpriteRenderer* sprite, float to, float seconds) {
    return TweenProperty(
        sprite, [](SpriteRenderer& s) { return s.GetColor().a; },
        [](SpriteRenderer& s, float a) {
            // The colour is read afresh at each step, so changes made to red, green or blue during
            // the tween survive.
            Color c = s.GetColor();
            c.a = a;
            s.SetColor(c);
        },
        to, seconds);
}

} // namespace engine
