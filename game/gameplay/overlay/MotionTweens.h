#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

// Moves the tween library has no ready form for: a jump on the spot and a
// fading shake, both of a transform's local position, owned by its object.
class MotionTweens {
public:
    // Rises and falls `jumps` times by up to `power` over `seconds`, ending where it began.
    static engine::Tween Jump(engine::Transform& transform, float power, int jumps, float seconds);
    // Shakes around the start position by up to `strength`, `vibrato` changes
    // per second, fading out; ends where it began.
    static engine::Tween Shake(engine::Transform& transform, float seconds, float strength, int vibrato);
    // A uniform scale.
    static engine::Tween Scale(engine::Transform& transform, float to, float seconds);
};

} // namespace game
