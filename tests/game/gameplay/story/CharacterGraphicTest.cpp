// The layered picture: layer builds and reuse, sorting orders, positions,
// part animations, cross-fades (also during a rebuild) and the blink frames.
#include "StoryTestSupport.h"

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/gameplay/story/CharacterGraphic.h"

#include <filesystem>
#include <vector>

namespace game::test {
namespace {

// Each test drives one picture under a centred stage: Show applies a pattern, the Step helpers let
// time pass, and Names and Orders read the layers back by index. For the characters used here
// index 0 is the base, 1 the eyes and 2 the mouth.
class CharacterGraphicTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // Pictures stand in a centred container, as in the story's template.
        auto* centre = engine::RectTransform::CreateObject("Stage", root);
        // Both anchors meet in the middle and the size is zero, so a picture's local x is its
        // offset from the centre: -300 is left, 300 right.
        centre->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        centre->SetSizeDelta({0, 0});
        stage = centre->GetGameObject();
        auto* object = engine::GameObject::Create("Picture", stage);
        picture = object->AddComponent<CharacterGraphic>();
        Step(1); // the scenario store loads
    }
    // The defaults put the picture at position 2, which is x = 0, with no duration, so a test
    // names only the values it is about.
    void Show(int id, int pattern, int position = 2, int animation = 0, float duration = 0.0f,
              bool gray = false) {
        picture->SetPatternParts({id, pattern, position, animation, duration, gray},
                                 CharacterGraphic::RendererType::SpriteRenderer);
    }
    // A layer without a sprite gives an empty string instead of being skipped, which keeps the
    // indices in step with Layers().
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto* layer : picture->Layers()) {
            out.push_back(layer->GetSprite() ? layer->GetSprite()->name : "");
        }
        return out;
    }
    std::vector<int> Orders() const {
        std::vector<int> out;
        for (auto* layer : picture->Layers()) {
            out.push_back(layer->SortingOrder());
        }
        return out;
    }
    CharacterGraphic* picture = nullptr;
    engine::GameObject* stage = nullptr;
};

// Patterns 1 and 2 keep the layers, while pattern 5 brings another base and so counts as a reset.
// Picture 101 has a single layer with its own order and scale.
TEST_F(CharacterGraphicTest, LayersAreBuiltReusedAndRebuiltByTheirBase) {
    Show(1, 1);
    ASSERT_EQ(picture->PartsCount(), 3);
    EXPECT_EQ(Orders(), (std::vector<int>{4, 5, 6}));
    EXPECT_FLOAT_EQ(picture->GetTransform().LocalScale().x, 1.1f);
    EXPECT_TRUE(picture->IsResetCharacter());
    // Kept to compare identity later: the same pointer with a new sprite name proves that the
    // layer was reused and only its image swapped.
    auto* mouth = picture->Layers()[2];
    Show(1, 2);
    EXPECT_FALSE(picture->IsResetCharacter());
    EXPECT_EQ(picture->Layers()[2], mouth);
    EXPECT_EQ(Names()[2], "chara1_mouth_02");
    Show(1, 5); // another pose
    EXPECT_TRUE(picture->IsResetCharacter());
    EXPECT_EQ(picture->BaseImageName(), "chara1_2_base_01");
    Show(101, 1);
    EXPECT_EQ(Orders(), (std::vector<int>{64}));
    EXPECT_FLOAT_EQ(picture->GetTransform().LocalScale().x, 1.14f);
    Show(0, 0); // a cell without a picture
    EXPECT_EQ(picture->PartsCount(), 0);
}

TEST_F(CharacterGraphicTest, PositionsOneToThreeMoveAndOthersStay) {
    struct Case {
        int position;
        float x;
    };
    // The order of the cases matters, because nothing resets the picture between them. Position 4
    // follows 1 and must leave x at -300; position 0 follows 3 and must leave it at 300.
    for (const Case& c : {Case{1, -300}, Case{4, -300}, Case{3, 300}, Case{0, 300}, Case{2, 0}}) {
        Show(1, 1, c.position);
        EXPECT_FLOAT_EQ(picture->GetTransform().LocalPosition().x, c.x) << c.position;
    }
}

// Alpha and red are checked right after Show and again once the time is over; red stands for the
// tint, 0 being dark and 1 the plain colour. Kinds 5 and 6 set their colour at once, so their
// start and end agree and no effect is reported.
TEST_F(CharacterGraphicTest, PartAnimationsAndTheEffectFlag) {
    struct Case {
        int kind;
        float startAlpha, startRed, endAlpha, endRed;
        bool tweened;
    };
    for (const Case& c : {Case{1, 0, 1, 1, 1, true}, Case{2, 1, 1, 0, 1, true}, Case{3, 0, 0, 1, 0, true},
                          Case{4, 1, 0, 1, 1, true}, Case{5, 1, 0, 1, 0, false}, Case{6, 1, 1, 1, 1, false},
                          Case{7, 1, 0, 0, 0, true}}) {
        // The same picture is shown for each row, so a kind has to set its own start values. Kind
        // 5 leaves red at 0, for example, and kind 6 must bring it back to 1.
        Show(2, 1, 2, c.kind, 0.4f);
        auto* base = picture->Layers()[0];
        EXPECT_EQ(picture->IsEffecting(), c.tweened) << c.kind;
        EXPECT_FLOAT_EQ(base->GetColor().a, c.startAlpha) << c.kind;
        EXPECT_FLOAT_EQ(base->GetColor().r, c.startRed) << c.kind;
        // Longer than the 0.4 s passed to Show, so the tweens have ended.
        StepSeconds(0.6f);
        EXPECT_FALSE(picture->IsEffecting()) << c.kind;
        EXPECT_FLOAT_EQ(base->GetColor().a, c.endAlpha) << c.kind;
        EXPECT_FLOAT_EQ(base->GetColor().r, c.endRed) << c.kind;
    }
}

TEST_F(CharacterGraphicTest, ACrossFadeChangesOnlyTheDifferingPartsAndKeepsTheOrders) {
    Show(1, 1);
    auto* base = picture->Layers()[0];
    picture->SetPattern_Fade(1, 4); // other eyes and mouth
    EXPECT_TRUE(picture->IsEffecting());
    StepSeconds(1.0f);
    EXPECT_FALSE(picture->IsEffecting());
    ASSERT_EQ(picture->PartsCount(), 3);
    // The base is the same in both patterns, so its layer must be the very same object after the
    // fade.
    EXPECT_EQ(picture->Layers()[0], base);
    EXPECT_EQ(Names()[2], "chara1_mouth_03");
    EXPECT_EQ(Orders(), (std::vector<int>{4, 5, 6}));
    // The replaced layer is reused by the next build at its own order.
    Show(1, 1);
    EXPECT_EQ(Orders(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(Names()[2], "chara1_mouth_01");
}

TEST_F(CharacterGraphicTest, ARebuildDuringACrossFadeIsNotUndoneByTheFadesEnd) {
    Show(1, 1);
    picture->SetPattern_Fade(1, 4);
    // Three steps leave the fade unfinished when the next pattern is built.
    Step(3);
    Show(1, 2);
    // Runs past the moment the fade would have ended. A late finish would put mouth 03 back over
    // mouth 02, and a fade layer left behind would make the child count exceed 3.
    StepSeconds(1.2f);
    EXPECT_EQ(picture->PartsCount(), 3);
    EXPECT_EQ(Names()[2], "chara1_mouth_02");
    EXPECT_EQ(Orders(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(picture->GetGameObject()->ChildCount(), 3u);
}

// The two patterns differ in their number of layers, so one layer has no counterpart to fade
// against and must appear or vanish as a whole.
TEST_F(CharacterGraphicTest, AStillCrossFadeGainsAndDropsLayersWhole) {
    Show(107, 1);
    picture->SetPattern_Fade(107, 2);
    // Still 7's second pattern puts a head part over the picture.
    StepSeconds(1.0f);
    EXPECT_EQ(picture->PartsCount(), 2);
    picture->SetPattern_Fade(107, 1);
    StepSeconds(1.0f);
    EXPECT_EQ(picture->PartsCount(), 1);
    Step(1);
    // PartsCount reads the picture's own list; the child count also finds a layer object that left
    // the list but stayed in the scene.
    EXPECT_EQ(picture->GetGameObject()->ChildCount(), 1u);
}

TEST_F(CharacterGraphicTest, EyesBlinkTwiceACycleAndShowTheOpenEyeAfter) {
    constexpr float dt = 0.02f;
    Show(2, 1);
    auto* eye = picture->Layers()[1];
    std::vector<std::string> shown;
    // The name is read before each step, so the first entry is the frame showing right after Show.
    for (float t = 0; t < 9.5f; t += dt) {
        const std::string name = eye->GetSprite() ? eye->GetSprite()->name : "";
        // Only changes are recorded, which makes the list independent of how long each frame
        // stays. A frame shorter than one 0.02 s step could be missed.
        if (shown.empty() || shown.back() != name) {
            shown.push_back(name);
        }
        Step(1, dt);
    }
    // First cycle: half, open; then per cycle two blinks of half, closed, half, open.
    const std::vector<std::string> expected{
        "chara2_me_02", "chara2_me_01",                                 // first cycle
        "chara2_me_02", "chara2_me_05", "chara2_me_02", "chara2_me_01", // blink
        "chara2_me_02", "chara2_me_05", "chara2_me_02", "chara2_me_01", // blink
        "chara2_me_02", "chara2_me_05", "chara2_me_02", "chara2_me_01", // next cycle
    };
    // Must stop the test when it fails, since the next line advances an iterator by 14 entries.
    // Only that prefix is compared, as the run may reach further into a cycle.
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + expected.size()), expected);
    EXPECT_TRUE(picture->IsEyeAnimation());
}

TEST_F(CharacterGraphicTest, AStillNeverBlinksAndAMissingAtlasUsesSingleSprites) {
    Show(101, 1);
    StepSeconds(3.0f);
    EXPECT_FALSE(picture->IsEyeAnimation());
    Show(51, 1);
    ASSERT_EQ(picture->PartsCount(), 1);
    EXPECT_NE(picture->Layers()[0]->GetSprite(), nullptr);
}

TEST_F(CharacterGraphicTest, ASpriteMaskCutsTheLayerToTheMasksOpaquePixels) {
    auto make = [](int w, int h, std::uint8_t alpha) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
        // Four bytes make a pixel and alpha is the fourth, so the loop starts at 3 and leaves the
        // colour bytes at 255.
        for (std::size_t i = 3; i < px.size(); i += 4) {
            px[i] = alpha;
        }
        return engine::Sprite::FromTexture(engine::Texture::FromRgba(w, h, px), "s");
    };
    auto source = make(4, 4, 255);
    // Centred on the 4 pixel wide source, the mask covers columns 1 and 2; columns 0 and 3 must
    // lose their alpha.
    auto half = make(2, 4, 255); // covers the centre two columns
    auto* object = engine::GameObject::Create("Masked", root);
    auto* mask = object->AddComponent<engine::SpriteMask>();
    mask->SetSprite(half);
    // At 1.0 only fully opaque mask pixels let the layer through; an alpha of 128 is about 0.5 and
    // cuts it.
    mask->SetAlphaCutoff(1.0f);
    auto cut = mask->Masked(source);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->texture->PixelRgba(0, 0) & 0xff, 0u);
    EXPECT_EQ(cut->texture->PixelRgba(1, 1) & 0xff, 255u);
    EXPECT_EQ(cut->texture->PixelRgba(2, 3) & 0xff, 255u);
    EXPECT_EQ(cut->texture->PixelRgba(3, 2) & 0xff, 0u);
    // A mask of half alpha does not reach the full cut-off.
    mask->SetSprite(make(4, 4, 128));
    EXPECT_EQ(mask->Masked(source)->texture->PixelRgba(1, 1) & 0xff, 0u);
}

// Draws both pictures for real and samples three pixels on one row. The outer samples lie 133
// pixels either side of the centre column 270.
TEST_F(CharacterGraphicTest, TwoPicturesStandLeftAndRight) {
    Show(2, 1, 1);
    auto* other = engine::GameObject::Create("Other", stage)->AddComponent<CharacterGraphic>();
    other->SetPatternParts({5, 2, 3, 0, 0.0f, false}, CharacterGraphic::RendererType::SpriteRenderer);
    Step(2);
    auto renderer = engine::HeadlessRenderer::Create(540, 960);
    ASSERT_NE(renderer, nullptr);
    const engine::Color backdrop = engine::Color::FromBytes(0xf6, 0xd8, 0xe4);
    // Layout comes before drawing, so that the draw uses the current positions.
    engine::UISystem::UpdateLayout();
    engine::UISystem::Draw(*renderer, backdrop);
    const auto folder = std::filesystem::path(StoryEnvDir("GAME_BINARY_DIR")) / "screenshots" / "story";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(renderer->SavePng((folder / "two_characters.png").string()));
    // Heads left and right of the centre, the backdrop between them.
    const std::uint32_t empty = renderer->ReadPixel(270, 337);
    // The shift drops the alpha byte and leaves the three colour bytes to compare with the
    // backdrop.
    EXPECT_EQ(empty >> 8, 0xf6d8e4u);
    EXPECT_NE(renderer->ReadPixel(137, 337) >> 8, 0xf6d8e4u);
    EXPECT_NE(renderer->ReadPixel(403, 337) >> 8, 0xf6d8e4u);
}

} // namespace
} // namespace game::test
