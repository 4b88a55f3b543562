#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class SpriteRenderer;

// Tweens of a sprite layer's colour or alpha on the default manager, owned
// by the layer (KillByTarget and CompleteByTarget find them by it); no layer,
// no tween.
Tween TweenSpriteColor(SpriteRenderer* sprite, Color to, float seconds);
Tween TweenSpriteAlpha(SpriteRenderer* sprite, float to, float seconds);

} // namespace engine
