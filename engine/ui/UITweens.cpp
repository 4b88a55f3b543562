/*
 * Builds both graphic tweens by handing TweenProperty a getter and setter pair of Graphic, the
 * target value and the seconds.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/TweenProperty.h"

namespace engine {

Tween TweenColor(Graphic* graphic, Color to, float seconds) {
    return TweenProperty(graphic, &Graphic::GetColor, &Graphic::SetColor, to, seconds);
}

Tween TweenAlpha(Graphic* graphic, float to, float seconds) {
    return TweenProperty(graphic, &Graphic::Alpha, &Graphic::SetAlpha, to, seconds);
}

} // namespace engine
