#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Tweens of a graphic's colour or alpha on the default manager. Each holds
// the graphic weakly and takes it as target, so the tween dies with it; the
// returned tween chains the rest (SetUpdate, SetEase, OnComplete...).
Tween TweenColor(Graphic* graphic, Color to, float seconds);
Tween TweenAlpha(Graphic* graphic, float to, float seconds);

} // namespace engine
