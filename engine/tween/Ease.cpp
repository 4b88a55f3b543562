/*
 * Turns linear progress into an eased fraction. EaseValue pins both ends, then picks a formula:
 * the in curves are mostly written out directly, many out curves are the in curve turned round
 * through 1 - t, and InOut joins two half-size copies of an in curve. Nothing here keeps state, so
 * a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas share the steepness n, which equals d * d, so the first reaches exactly 1 at t =
// 1 / d. The added constants make the others meet at 1 too: at t = 2 / d the second gives 0.25 +
// 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// The shift s is a quarter period, which puts the sine at -1 where the swing is largest: the out
// form then starts at -1 + 1 = 0 and the in form ends at 1. The opposite end only comes close,
// hence the exact returns first.
float Elastic(float t, float period, bool out) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    const float s = period / 4.0f;
    if (out)
        return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period));
}

float InOutElastic(float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    constexpr float period = 0.45f;
    const float s = period / 4.0f;
    // Progress now runs from -1 to 1. At 0 the wave is -1, so both branches meet at 0.5.
    t = t * 2.0f - 1.0f;
    const float wave = std::sin((t - s) * 2.0f * kPi / period);
    if (t < 0.0f)
        return -0.5f * std::pow(2.0f, 10.0f * t) * wave;
    return 0.5f * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

// The second half is the first one turned by 180 degrees, which joins at 0.5 only if in(1) is 1.
// With a square and t = 0.75: 1 - 0.25 * 0.5 = 0.875.
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

} // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
        return Power(t, 2);
    case Ease::OutQuad:
        return 1.0f - Power(u, 2);
    case Ease::InOutQuad:
        return InOut(t, [](float x) { return Power(x, 2); });
    case Ease::InCubic:
        return Power(t, 3);
    case Ease::OutCubic:
        return 1.0f - Power(u, 3);
    case Ease::InOutCubic:
        return InOut(t, [](float x) { return Power(x, 3); });
    case Ease::InQuart:
        return Power(t, 4);
    case Ease::OutQuart:
        return 1.0f - Power(u, 4);
    case Ease::InOutQuart:
        return InOut(t, [](float x) { return Power(x, 4); });
    case Ease::InQuint:
        return Power(t, 5);
    case Ease::OutQuint:
        return 1.0f - Power(u, 5);
    case Ease::InOutQuint:
        return InOut(t, [](float x) { return Power(x, 5); });
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return InOut(t, [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); });
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - u * u);
    case Ease::InOutCirc:
        return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    case Ease::InElastic:
        return Elastic(t, 0.3f, false);
    case Ease::OutElastic:
        return Elastic(t, 0.3f, true);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBack:
        // Negative while t is below overshoot / (overshoot + 1), about 0.63 by default.
        return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack:
        return 1.0f - u * u * ((overshoot + 1.0f) * u - overshoot);
    case Ease::InOutBack: {
        // Each half is drawn at half height, which would halve the dip as well; the larger factor
        // keeps it near 0.1 for the default overshoot.
        const float s = overshoot * 1.525f;
        if (t < 0.5f) {
            const float x = t * 2.0f;
            return 0.5f * x * x * ((s + 1.0f) * x - s);
        }
        const float x = (1.0f - t) * 2.0f;
        return 1.0f - 0.5f * x * x * ((s + 1.0f) * x - s);
    }
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, InBounce);
    }
    // Reached only by a value that is no enumerator; it runs linearly.
    return t;
}

} // namespace engine
