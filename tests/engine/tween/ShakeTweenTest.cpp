/*
 * Checks that a position shake swings out to its strength and returns to its start, first as a
 * tween stepped through the engine on an object and then as a bare ShakePath sampled at points
 * from 0 to 1.
 */
#include "engine/tween/ShakeTween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

TEST(ShakeTweenTest, SwingsOfTheStrengthThenBackToTheStart) {
    // Engine state is static and outlives a test, so it is reset here and again at the end.
    Engine::Reset();
    GameObject* object = GameObject::Create("Shaken");
    object->GetTransform().SetLocalPosition({10, 20});
    bool ended = false;
    TweenShakePosition(object, 0.2f, 50.0f, 25, 0.0f, false).OnComplete([&ended] { ended = true; });
    float farthest = 0;
    for (int i = 0; i < 40; ++i) {
        Engine::Step(0.01f);
        const Vector2 p = object->GetTransform().LocalPosition();
        farthest = std::max(farthest, std::hypot(p.x - 10, p.y - 20));
    }
    EXPECT_TRUE(ended);
    // Frames need not land on the swing ends: 0.2 s split into 26 parts gives about 0.008 s each
    // against frames of 0.01 s, hence the wide margin around 50.
    EXPECT_NEAR(farthest, 50.0f, 10.0f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 20.0f);
    Engine::Reset();
}

TEST(ShakeTweenTest, WithoutRandomnessTheSwingsStayOnOneLineAndFadeOutShrinksThem) {
    const ShakePath steady{50.0f, 10, 0.0f, false};
    const ShakePath fading{50.0f, 10, 0.0f, true};
    // Each swing ends at a point (k / (vibrato + 1)); odd and even ones on opposite sides.
    const float first = 1.0f / 11.0f;
    const float second = 2.0f / 11.0f;
    EXPECT_NEAR(std::hypot(steady.OffsetX(first), steady.OffsetY(first)), 50.0f, 0.01f);
    EXPECT_NEAR(steady.OffsetX(first), -steady.OffsetX(second), 0.01f);
    // On one line: the two swing ends are collinear with the start.
    EXPECT_NEAR(steady.OffsetX(first) * steady.OffsetY(second) -
                    steady.OffsetY(first) * steady.OffsetX(second),
                0.0f, 0.01f);
    // Fading is measured at the last swing end, where less than a fifth of the strength of 50 may
    // be left.
    EXPECT_LT(std::hypot(fading.OffsetX(10.0f / 11.0f), fading.OffsetY(10.0f / 11.0f)), 10.0f);
    EXPECT_FLOAT_EQ(steady.OffsetX(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(steady.OffsetX(0.0f), 0.0f);
}

} // namespace
} // namespace engine
