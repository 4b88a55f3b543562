/*
 * Covers the hint hand, the hint heart and the tap particle effect by building a bare canvas,
 * stepping frames and checking what hangs under it. The hand and heart tests need a canvas named
 * and tagged "DialogCanvas", while the effect tests build their own one on the "Overlay" layer.
 * Taps come either from scripted pointer events, spread over frames, or from direct Emit calls.
 * Where something is destroyed, a Step runs before the children are counted.
 */
#include "ScreenTestSupport.h"

#include "engine/reactive/ReactiveProperty.h"
#include "game/framework/ArrowHand.h"
#include "game/framework/TapHeart.h"
#include "game/framework/seams/IHomeHelpDialog.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class WidgetArrowHandTest : public ScreenTest {
protected:
    // The help dialog registered by HeartGoesWhenItsDialogCloses points at locals of that test, so
    // the services are dropped here; a later lookup would otherwise read through dangling
    // pointers.
    void TearDown() override {
        GameServices::Reset();
        ScreenTest::TearDown();
    }
    // Must run before ArrowHand::Create or TapHeart::Create, which return null when no such canvas
    // exists. Calling it once per test keeps ChildCount meaningful, as both objects end up under
    // this canvas.
    engine::GameObject* MakeDialogCanvas() {
        engine::GameObject* canvas = engine::GameObject::Create("DialogCanvas");
        canvas->SetTag("DialogCanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->SetSortingLayerName("Dialog");
        return canvas;
    }
};

TEST_F(WidgetArrowHandTest, NothingWithoutADialogCanvas) {
    EXPECT_EQ(ArrowHand::Create(ArrowHand::Place::Header), nullptr);
    EXPECT_EQ(TapHeart::Create(false), nullptr);
}

TEST_F(WidgetArrowHandTest, DestroyLeavesTheDialogCanvasEmpty) {
    engine::GameObject* canvas = MakeDialogCanvas();
    // Both places share one canvas, so the zero count that ends the first pass is also the clean
    // start of the second.
    for (ArrowHand::Place place : {ArrowHand::Place::Header, ArrowHand::Place::InDialog}) {
        ArrowHand* hand = ArrowHand::Create(place);
        ASSERT_NE(hand, nullptr);
        const engine::Canvas* own = hand->GetComponent<engine::Canvas>();
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->OverrideSorting());
        EXPECT_EQ(own->SortingLayerName(), "Dialog");
        EXPECT_EQ(own->SortingOrder(), 2);
        StepSeconds(0.5f);
        hand->Destroy();
        Step();
        StepSeconds(0.6f); // hearts popped before the destroy fade out by themselves
        EXPECT_EQ(canvas->ChildCount(), 0u) << EnumToName(place);
    }
}

TEST_F(WidgetArrowHandTest, TapInDialogPopsHeartsThatGoAway) {
    engine::GameObject* canvas = MakeDialogCanvas();
    ArrowHand* hand = ArrowHand::Create(ArrowHand::Place::InDialog);
    ASSERT_NE(hand, nullptr);
    // Three samples of one tap: at 1.0 s the arrow has reached its tap position and no heart
    // exists yet, at 1.2 s the canvas holds hand and heart, at 1.8 s the hand is alone again.
    // Changing the hand's or the heart's timing can upset any of them.
    StepSeconds(1.0f);
    const auto local = engine::RectTransform::Of(hand->Arrow()->GetGameObject())->AnchoredPosition();
    EXPECT_FLOAT_EQ(local.x, 132.0f) << "the tap";
    EXPECT_FLOAT_EQ(local.y, 70.0f);
    EXPECT_EQ(canvas->ChildCount(), 1u);
    StepSeconds(0.2f);
    EXPECT_EQ(canvas->ChildCount(), 2u) << "the hand and one heart";
    StepSeconds(0.6f);
    EXPECT_EQ(canvas->ChildCount(), 1u) << "the heart faded and went";
}

TEST_F(WidgetArrowHandTest, HeartGoesWhenItsDialogCloses) {
    engine::GameObject* canvas = MakeDialogCanvas();
    engine::ReactiveProperty<bool> closed(false);
    engine::ReactiveProperty<int> page(1);
    struct Help : IHomeHelpDialog {
        engine::ReactiveProperty<bool>* closed = nullptr;
        engine::ReactiveProperty<int>* page = nullptr;
        std::optional<engine::IObservable<int>> PageProperty() override { return page->AsObservable(); }
        std::optional<engine::IObservable<bool>> CloseHeartProperty() override {
            return closed->AsObservable();
        }
    };
    auto help = std::make_shared<Help>();
    help->closed = &closed;
    help->page = &page;
    GameServices::Register<IHomeHelpDialog>(help);

    TapHeart* heart = TapHeart::Create(true);
    ASSERT_NE(heart, nullptr);
    EXPECT_FALSE(heart->GetGameObject()->Find("Heart")->ActiveSelf()) << "only on the help dialog's page 2";
    // No Step follows, so the heart has to switch on inside SetValue itself, unlike the closing
    // below, which gets a frame before the count.
    page.SetValue(2);
    EXPECT_TRUE(heart->GetGameObject()->Find("Heart")->ActiveSelf());
    closed.SetValue(true);
    Step();
    EXPECT_EQ(canvas->ChildCount(), 0u);

    // Already closed: gone at once.
    EXPECT_EQ(TapHeart::Create(false), nullptr);
    Step();
    EXPECT_EQ(canvas->ChildCount(), 0u);
}

} // namespace
} // namespace game::test

#include "game/framework/TapEffect.h"

#include "engine/ui/ParticleSystem.h"

namespace game::test {
namespace {

// A null template leaves the component on its default particle; a given path is set before any
// Emit can use it.
engine::GameObject* MakeTapEffect(const char* particleTemplate = nullptr) {
    engine::GameObject* canvas = engine::GameObject::Create("TapEffect");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->SetSortingLayerName("Overlay");
    auto* effect = canvas->AddComponent<TapEffect>();
    if (particleTemplate) {
        effect->SetParticleTemplate(particleTemplate);
    }
    return canvas;
}

TEST_F(WidgetArrowHandTest, TapEffectOneParticlePerPressThatDies) {
    engine::GameObject* canvas = MakeTapEffect();
    auto* effect = canvas->GetComponent<TapEffect>();
    // Three inputs for the three frames of Step(3): press, move while held, release. Only the
    // press may raise EmittedCount.
    auto& steps = ScriptedInput::Get().steps;
    steps.push_back([] { engine::EventSystem::PointerDown({100, 200}); });
    steps.push_back([] { engine::EventSystem::PointerMove({110, 200}); });
    steps.push_back([] { engine::EventSystem::PointerUp({110, 200}); });
    Step(3);
    EXPECT_EQ(effect->EmittedCount(), 1) << "held frames emit nothing more";
    engine::ParticleSystem* system = effect->GetParticleSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Particles().size(), 1u);
    ASSERT_EQ(canvas->ChildCount(), 1u) << "one system for every tap";
    // The system stays where the press was: x is 100 although the pointer then moved to 110.
    // Pointer y counts from the top and world y from the bottom, so 200 becomes kHeight - 200.
    const engine::Vector2 at = system->GetTransform().Position();
    EXPECT_NEAR(at.x, 100.0f, 0.01f);
    EXPECT_NEAR(at.y, static_cast<float>(kHeight) - 200.0f, 0.01f);

    steps.push_back([] { engine::EventSystem::PointerDown({300, 400}); });
    steps.push_back([] { engine::EventSystem::PointerUp({300, 400}); });
    Step(2);
    EXPECT_EQ(effect->EmittedCount(), 2);
    // The first particle is still alive when the second press moves the shared system to x = 300,
    // hence two particles but one child.
    EXPECT_EQ(system->Particles().size(), 2u);
    EXPECT_NEAR(system->GetTransform().Position().x, 300.0f, 0.01f);
    EXPECT_EQ(canvas->ChildCount(), 1u);

    // The extra 0.1 s carries the younger of the two particles past its lifetime too.
    StepSeconds(TapEffect::kParticleSeconds + 0.1f);
    EXPECT_TRUE(system->Particles().empty()) << "particles end with their lifetime";
}

// The particle look is the template's: a lifetime, growth and a fade.
TEST_F(WidgetArrowHandTest, TapEffectTemplateGivesTheLook) {
    engine::GameObject* canvas = MakeTapEffect();
    auto* effect = canvas->GetComponent<TapEffect>();
    effect->Emit({10, 10});
    engine::ParticleSystem* system = effect->GetParticleSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->startLifetime, TapEffect::kParticleSeconds);
    EXPECT_LT(system->sizeOverLifetime.Evaluate(0.0f), system->sizeOverLifetime.Evaluate(1.0f));
    EXPECT_FLOAT_EQ(system->endColor.a, 0.0f);
    EXPECT_FALSE(system->IsPlaying()) << "it emits only on taps";
    // Unscaled time lets the particles age even while game time is slowed or paused.
    EXPECT_TRUE(system->useUnscaledTime);
}

TEST_F(WidgetArrowHandTest, TapEffectWithoutAParticleSystemStaysSilent) {
    // Two ways to end up without a particle system: a path with no template behind it, and a
    // template that has no such component.
    for (const char* path : {"Prefabs/Common/NoSuchTemplate", "Prefabs/Common/TapHeart"}) {
        engine::GameObject* canvas = MakeTapEffect(path);
        auto* effect = canvas->GetComponent<TapEffect>();
        effect->Emit({10, 10});
        // The second Emit shows that a failed first try neither counts nor leaves a half-built
        // child behind.
        effect->Emit({20, 20});
        Step();
        EXPECT_EQ(effect->EmittedCount(), 0) << path;
        EXPECT_EQ(effect->GetParticleSystem(), nullptr) << path;
        EXPECT_EQ(canvas->ChildCount(), 0u) << path;
        engine::Destroy(canvas);
        Step();
    }
}

} // namespace
} // namespace game::test
