#include "engine/ui/UITweens.h"

#include "engine/core/Handle.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween TweenColor(Graphic* graphic, Color to, float seconds) {
    Handle<Graphic> target(graphic);
    return TweenManager::Default()
        .To<Color>([target] { return target ? target->GetColor() : Color(); },
                   [target](const Color& c) {
                       if (target) {
                           target->SetColor(c);
                       }
                   },
                   to, seconds)
        .SetTarget(graphic);
}

Tween TweenAlpha(Graphic* graphic, float to, float seconds) {
    Handle<Graphic> target(graphic);
    return TweenManager::Default()
        .To<float>([target] { return target ? target->Alpha() : 0.0f; },
                   [target](const float& a) {
                       if (target) {
                           target->SetAlpha(a);
                       }
                   },
                   to, seconds)
        .SetTarget(graphic);
}

} // namespace engine
