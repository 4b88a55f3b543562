/*
 * Pins down the small helpers that the UI code uses for transforms, anchors, colours, canvases,
 * text and text effects. Each test builds the few objects it needs in an empty engine, calls a
 * helper and compares the values left on the component. Many checks are about what must not
 * change: the other axis, the alpha, the anchors. The text tests measure the font or step the
 * tween manager by hand, so they depend on neither fixed glyph sizes nor real time.
 */
#include "game/framework/ColorExtension.h"
#include "game/framework/Common.h"
#include "game/framework/RectTransformExtension.h"
#include "game/framework/TextExtension.h"
#include "game/framework/TransformExtension.h"
#include "game/framework/Utility.h"

#include "engine/tween/TweenManager.h"
#include "engine/util/FrameTime.h"

#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vector2;

class UiHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

// The sign before the call does not matter: reverse gives a negative x, otherwise x is positive.
// Its size is kept, so 2 and -2 both become -2 with reverse, and y stays 3.
TEST_F(UiHelpersTest, SetDirection) {
    engine::Transform& t = engine::GameObject::Create("t")->GetTransform();
    const std::vector<std::tuple<float, bool, float>> cases = {
        {2, true, -2}, {-2, true, -2}, {-2, false, 2}, {2, false, 2}};
    for (const auto& [before, reverse, after] : cases) {
        t.SetLocalScale({before, 3});
        TransformExtension::SetDirectionX(t, reverse);
        EXPECT_EQ(t.LocalScale().x, after) << before << " " << reverse;
        EXPECT_EQ(t.LocalScale().y, 3);
    }
    TransformExtension::SetLocalPositionY(t, 5);
    TransformExtension::AddLocalPositionX(t, 2);
    TransformExtension::AddLocalPositionX(t, 2);
    // The two additions build on each other, 0 + 2 + 2 = 4, and setting y has left x alone.
    EXPECT_EQ(t.LocalPosition().x, 4);
    EXPECT_EQ(t.LocalPosition().y, 5);
}

TEST_F(UiHelpersTest, FindDeepIncludesItselfAndInactiveObjectsOnlyWhenAsked) {
    // Two objects are called "Leaf": an inactive one below Child and an active one directly below
    // Root. Which of them is found shows both the filter and the search order.
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child", root);
    engine::GameObject* hidden = engine::GameObject::Create("Leaf", child);
    hidden->SetActive(false);
    // Active itself, but below an inactive parent, so it is found only when inactive objects are
    // included.
    engine::GameObject* below = engine::GameObject::Create("Below", hidden);
    engine::GameObject* shown = engine::GameObject::Create("Leaf", root);
    shown->AddComponent<engine::Image>();
    for (const bool includeInactive : {false, true}) {
        SCOPED_TRACE(includeInactive);
        EXPECT_EQ(TransformExtension::FindDeep(*root, "Root", includeInactive), root);
        // The search goes depth first: with inactive objects included, Child's subtree is searched
        // before Root's second child, so the deeper Leaf wins.
        EXPECT_EQ(TransformExtension::FindDeep(*root, "Leaf", includeInactive),
                  includeInactive ? hidden : shown);
        EXPECT_EQ(TransformExtension::FindDeep(*root, "Below", includeInactive),
                  includeInactive ? below : nullptr);
        EXPECT_EQ(TransformExtension::FindDeep(*root, "None", includeInactive), nullptr);
        // The typed form passes over a same-named object without the component.
        EXPECT_EQ(TransformExtension::FindDeep<engine::Image>(*root, "Leaf", includeInactive),
                  shown->GetComponent<engine::Image>());
        EXPECT_EQ(TransformExtension::FindDeep<engine::Image>(*root, "Child", includeInactive), nullptr);
    }
}

// A preset with the anchors it must give. Equal min and max on an axis pin the rectangle to a
// point; 0 and 1 stretch it along that axis.
struct AnchorCase {
    AnchorPresets preset;
    Vector2 min;
    Vector2 max;
};

TEST_F(UiHelpersTest, SetAnchorPresets) {
    const std::vector<AnchorCase> cases = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
        {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::TopRight, {1, 1}, {1, 1}},
        {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
        {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
        {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},
        {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::BottomRight, {1, 0}, {1, 0}},
        {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
        {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
        {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},
        {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
        {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
    };
    // One rectangle goes through all the cases, so each preset must overwrite both anchors left by
    // the one before.
    engine::RectTransform* r = engine::RectTransform::CreateObject("r", nullptr);
    for (const AnchorCase& c : cases) {
        RectTransformExtension::SetAnchor(*r, c.preset, 3, 4);
        EXPECT_EQ(r->AnchorMin(), c.min) << EnumToName(c.preset);
        EXPECT_EQ(r->AnchorMax(), c.max) << EnumToName(c.preset);
        EXPECT_EQ(r->AnchoredPosition(), Vector2(3, 4));
    }
    // BottomStretch sets no anchors: the uneven values given here must survive, and only the
    // position changes.
    r->SetAnchors({0.2f, 0.3f}, {0.4f, 0.5f});
    RectTransformExtension::SetAnchor(*r, AnchorPresets::BottomStretch, 7, 8);
    EXPECT_EQ(r->AnchorMin(), Vector2(0.2f, 0.3f));
    EXPECT_EQ(r->AnchorMax(), Vector2(0.4f, 0.5f));
    EXPECT_EQ(r->AnchoredPosition(), Vector2(7, 8));
}

TEST_F(UiHelpersTest, EdgesAndSizes) {
    engine::RectTransform* r = engine::RectTransform::CreateObject("r", nullptr);
    r->SetAnchors({0, 0}, {1, 1});
    // The arguments are left, top, right and bottom. Right and top come out negative because
    // OffsetMax is measured from the upper right anchor, where inward is negative: right 3 and top
    // 2 give (-3, -2).
    RectTransformExtension::SetStretchedRectOffset(*r, 1, 2, 3, 4);
    EXPECT_EQ(r->OffsetMin(), Vector2(1, 4));
    EXPECT_EQ(r->OffsetMax(), Vector2(-3, -2));
    // Left returns the rectangle, so calls can be chained. Each setter changes one edge: left
    // becomes 10, right 20, and AddBottom raises the bottom from 4 to 9, while the top stays at
    // -2.
    RectTransformExtension::Right(RectTransformExtension::Left(*r, 10), 20);
    RectTransformExtension::AddBottom(*r, 5);
    EXPECT_EQ(r->OffsetMin(), Vector2(10, 9));
    EXPECT_EQ(r->OffsetMax(), Vector2(-20, -2));
    RectTransformExtension::SetSize(*r, 100, 50);
    // Replaces the height of 50 and must leave the width at 100.
    RectTransformExtension::SetHeight(*r, 60);
    EXPECT_EQ(RectTransformExtension::GetWidth(*r), 100);
    EXPECT_EQ(RectTransformExtension::GetHeight(*r), 60);
}

// The same setters on a UI image and on a sprite renderer.
template <typename Target> void CheckColourSetters(Target& target) {
    target.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    // The alpha of the given colour is ignored: the target keeps 0.4, not 1.
    ColorExtension::SetColor(target, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(target.GetColor(), engine::Color(1, 1, 1, 0.4f));
    ColorExtension::SetColor(target, 0.5f, 0.6f, 0.7f);
    EXPECT_EQ(target.GetColor(), engine::Color(0.5f, 0.6f, 0.7f, 0.4f));
    ColorExtension::SetAlpha(target, 0.5f);
    EXPECT_EQ(target.GetColor(), engine::Color(0.5f, 0.6f, 0.7f, 0.5f));
    // Here only the alpha of the given colour counts, so the black is not applied.
    ColorExtension::SetAlpha(target, engine::Color(0, 0, 0, 0.25f));
    EXPECT_EQ(target.GetColor(), engine::Color(0.5f, 0.6f, 0.7f, 0.25f));
}

TEST_F(UiHelpersTest, ColourSettersKeepTheOtherComponents) {
    engine::RectTransform* r = engine::RectTransform::CreateObject("img", nullptr);
    engine::Image* image = r->GetGameObject()->AddComponent<engine::Image>();
    CheckColourSetters(*image);
    // ChangeColor, unlike SetColor, replaces the alpha as well.
    ColorExtension::ChangeColor(*image, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(image->GetColor(), engine::Color(0, 0, 0, 0));
    auto* sprite = engine::GameObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
    CheckColourSetters(*sprite);
}

TEST_F(UiHelpersTest, CanvasByTagThenByName) {
    // Three stages: without a canvas the answer is null; then the untagged object named RootCanvas
    // serves as the fallback; once an object carries the tag, it is preferred.
    EXPECT_EQ(Common::GetActiveSceneCanvas("DialogCanvas"), nullptr);
    engine::GameObject* root = engine::GameObject::Create("RootCanvas");
    engine::Canvas* rootCanvas = root->AddComponent<engine::Canvas>();
    EXPECT_EQ(Common::GetActiveSceneCanvas("DialogCanvas"), rootCanvas);
    engine::GameObject* dialogs = engine::GameObject::Create("Dialogs");
    dialogs->SetTag("DialogCanvas");
    engine::Canvas* dialogCanvas = dialogs->AddComponent<engine::Canvas>();
    EXPECT_EQ(Common::GetActiveSceneCanvas("DialogCanvas"), dialogCanvas);
}

TEST_F(UiHelpersTest, EllipsisOnATextComponent) {
    // Measures one character at the size used below, so that the box can be given in characters
    // and lines whatever font is loaded.
    engine::TextSettings probeSettings;
    probeSettings.fontSize = 20;
    probeSettings.rect = {0, 0, 100, 100};
    const engine::TextLayout probe = engine::TextLayout::Build("一", probeSettings);
    const float glyph = probe.GetFont()->Advance(U'一');
    const float line = static_cast<float>(probe.GetFont()->Height());

    engine::RectTransform* r = engine::RectTransform::CreateObject("preview", nullptr);
    // Room for 20 characters on a single line. The extra halves keep rounding from costing a
    // character or the line, yet are too small to admit another.
    r->SetSizeDelta({glyph * 20.5f, line * 1.5f});
    engine::Text* text = r->GetGameObject()->AddComponent<engine::Text>();
    text->SetFontSize(20);
    const std::string thirty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    TextExtension::SetTextWithEllipsis(*text, thirty);
    // 17 characters and three dots make up the 20 that fit.
    EXPECT_EQ(text->GetText(), "一二三四五六七八九十一二三四五六七...");
    // A text that fits is set unchanged and replaces the shortened one.
    TextExtension::SetTextWithEllipsis(*text, "一二三");
    EXPECT_EQ(text->GetText(), "一二三");
}

TEST_F(UiHelpersTest, TextFlashTwiceThenCallback) {
    engine::RectTransform* r = engine::RectTransform::CreateObject("input", nullptr);
    engine::Text* text = r->GetGameObject()->AddComponent<engine::Text>();
    const engine::Color white = engine::Color::White();
    const engine::Color red(1, 0, 0, 1);
    text->SetColor(white);
    int finished = 0;
    // Two flashes are four phases of 0.1 s: red, white, red, white. The callback is due after the
    // last.
    Utility::TextFlash(*text, red, 2, [&] { ++finished; });
    std::vector<engine::Color> seen;
    engine::FrameTime frame;
    frame.deltaTime = frame.unscaledDeltaTime = 0.1f;
    // An update with no elapsed time starts the tween, so the times below count from zero.
    engine::TweenManager::Default().Update(engine::FrameTime{}); // starts
    engine::FrameTime half = frame;
    half.deltaTime = half.unscaledDeltaTime = 0.05f;
    // Half a step first puts the samples in the middle of each phase, away from the colour
    // changes, where rounding could decide the result.
    engine::TweenManager::Default().Update(half);
    for (int i = 0; i < 5; ++i) { // at 0.05, 0.15, 0.25, 0.35 and 0.45 s
        seen.push_back(text->GetColor());
        engine::TweenManager::Default().Update(frame);
    }
    // The fifth sample, at 0.45 s, lies past the end and shows that the original colour stays.
    EXPECT_EQ(seen, (std::vector<engine::Color>{red, white, red, white, white}));
    // Updates go on to 0.55 s, yet the callback has run only once.
    EXPECT_EQ(finished, 1);
}

} // namespace
} // namespace game
