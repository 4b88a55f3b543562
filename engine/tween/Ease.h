#pragma once

namespace engine {

// The easing curves a tween can follow.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float kDefaultBackOvershoot = 1.70158f;

// The eased fraction for t in 0..1 (0 and 1 map to themselves; back and
// elastic curves leave 0..1 in between). overshoot is used by the back curves.
float EaseValue(Ease ease, float t, float overshoot = kDefaultBackOvershoot);

} // namespace engine
