/*
 * Builds tweens that run a plain 0 to 1 progress value and compute the transform from it. Each one
 * captures its starting value when the method is called and works from that instead of adding to
 * the last frame, so other changes to the same property are overwritten while it runs.
 */
#include "game/gameplay/overlay/MotionTweens.h"

#include "game/framework/GameRandom.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace game {

// Each half wave of the sine is one hop, and the absolute value keeps all of them upward. With
// power 10 and 2 jumps the lift is 10 at t = 0.25, 0 at 0.5 and 10 again at 0.75. Linear ease
// gives the hops equal length.
engine::Tween MotionTweens::Jump(engine::Transform& transform, float power, int jumps, float seconds) {
    engine::Transform* target = &transform;
    const engine::Vector2 start = transform.LocalPosition();
    return engine::TweenManager::Default()
        .Float(transform.Owner(), 0.0f, 1.0f, seconds,
               [target, start, power, jumps](float t) {
                   const float lift = power * std::fabs(std::sin(std::numbers::pi_v<float> * jumps * t));
                   target->SetLocalPosition({start.x, start.y + lift});
               })
        .SetEase(engine::Ease::Linear);
}

engine::Tween MotionTweens::Shake(engine::Transform& transform, float seconds, float strength, int vibrato) {
    engine::Transform* target = &transform;
    const engine::Vector2 start = transform.LocalPosition();
    // Shared pointers let the callback keep its step and offset between calls, even if the
    // callable is copied. The -1 makes the first call pick a direction.
    auto lastStep = std::make_shared<int>(-1);
    auto offset = std::make_shared<engine::Vector2>();
    return engine::TweenManager::Default()
        .Float(transform.Owner(), 0.0f, 1.0f, seconds,
               [target, start, strength, vibrato, seconds, lastStep, offset](float t) {
                   // Progress is cut into steps of 1 / vibrato seconds, and the offset holds
                   // within a step. For 0.5 s and vibrato 10, t = 0.3 gives 1.5, so step 1.
                   const int step = static_cast<int>(t * seconds * static_cast<float>(vibrato));
                   if (step != *lastStep) {
                       *lastStep = step;
                       const float angle = std::uniform_real_distribution<float>(
                           0.0f, 2.0f * std::numbers::pi_v<float>)(GameRandom::Engine());
                       // The reach shrinks linearly: strength 20 allows 16 at t = 0.2.
                       const float reach = strength * (1.0f - t);
                       *offset = {std::cos(angle) * reach, std::sin(angle) * reach};
                   }
                   if (t >= 1.0f) {
                       target->SetLocalPosition(start);
                       return;
                   }
                   target->SetLocalPosition({start.x + offset->x, start.y + offset->y});
               })
        .SetEase(engine::Ease::Linear);
}

// Each axis runs from its own scale to the same target: from (1, 2) to 3, halfway is (2, 2.5).
engine::Tween MotionTweens::Scale(engine::Transform& transform, float to, float seconds) {
    engine::Transform* target = &transform;
    const engine::Vector2 from = transform.LocalScale();
    return engine::TweenManager::Default().Float(
        transform.Owner(), 0.0f, 1.0f, seconds, [target, from, to](float t) {
            target->SetLocalScale({from.x + (to - from.x) * t, from.y + (to - from.y) * t});
        });
}

} // namespace game
