/*
 * Runs colour and alpha tweens on real images by stepping frames, then checks that they land on
 * their end values and that a tween stops when its image is destroyed.
 */
#include "engine/ui/UITweens.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

class UITweensTest : public uitest::UiTest {};

TEST_F(UITweensTest, ColorAndAlphaReachTheirEnds) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* tinted = MakeImage("Tinted", canvas->GetGameObject(), 0, 0, 10, 10);
    engine::Image* faded = MakeImage("Faded", canvas->GetGameObject(), 0, 0, 10, 10);
    // The alpha differs from 1 so that the test also sees whether the colour tween carries the
    // fourth channel.
    const engine::Color red{1.0f, 0.0f, 0.0f, 0.5f};
    engine::TweenColor(tinted, red, 0.1f);
    engine::TweenAlpha(faded, 0.25f, 0.1f);
    StepFrames(10);
    const engine::Color c = tinted->GetColor();
    EXPECT_NEAR(c.r, red.r, 1e-5f);
    EXPECT_NEAR(c.g, red.g, 1e-5f);
    EXPECT_NEAR(c.b, red.b, 1e-5f);
    EXPECT_NEAR(c.a, red.a, 1e-5f);
    EXPECT_NEAR(faded->Alpha(), 0.25f, 1e-5f);
}

TEST_F(UITweensTest, TweenDiesWithItsGraphic) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* image = MakeImage("Image", canvas->GetGameObject(), 0, 0, 10, 10);
    bool completed = false;
    engine::Tween tween = engine::TweenAlpha(image, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    // Confirms that the tween is running first; otherwise the inactive check at the end would pass
    // for one that never started.
    EXPECT_TRUE(engine::TweenManager::Default().IsTweeningByTarget(image));
    StepFrames(2);
    engine::Destroy(image->GetGameObject());
    // The tween must end without reporting completion, however many frames follow.
    StepFrames(80);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
}

} // namespace
