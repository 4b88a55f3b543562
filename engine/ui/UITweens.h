#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Tweens of a graphic's colour or alpha on the default manager. Each holds
// the graphic as its owner, so the tween dies with it (no graphic, no tween); the
// returned tween chains the rest (SetUpdate, SetEase, OnComplete...).
Tween TweenColor(Graphic* graphic, Color to, float seconds);
Tween TweenAlpha(Graphic* graphic, float to, float seconds);

} // namespace engine
