// The stage: background cross-fades (also when a later cell cuts them), the
// filter, overlay layers, the fade wall, and the extra effects' own flags.
#include "StoryTestSupport.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/gameplay/story/StoryMultiEffect.h"

namespace game::test {
namespace {

using Json = StoryJson::Json;

// Opens a quiet story whose single cell has no text, no auto and no effect. The tests then feed
// their own cells straight to the screen, so what they see comes from those cells.
class StoryStageTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        WriteScenario("chara01", R"([[{"bg_id": [1], "text": "", "is_box_visible": false}],
                                     [{"bg_id": [1], "text": "", "is_box_visible": false}]])");
        // Chapter 1, the second list of the scenario. Its background 1 is "bg_school", which the
        // tests take as their starting picture.
        ASSERT_NE(Open(1, 1, true), nullptr);
        s = handle.Get();
    }
    // Applies a cell directly, without the story's progress. Many checks follow with no frame in
    // between, so they see the state that the cell sets at once.
    void Cell(const char* json) { s->SetScenario(Json::parse(json)); }
    // Gives empty text when there is no sprite, so a failed comparison prints something instead of
    // dereferencing null.
    std::string BgSprite() const {
        return s->Background()->GetSprite() ? s->Background()->GetSprite()->name : std::string();
    }
    // Taken from the handle in SetUp. It stays usable because no test in this fixture closes the
    // story.
    StoryScreen* s = nullptr;
};

TEST_F(StoryStageTest, ADifferentBackgroundCrossFadesAndTheSameOneDoesNothing) {
    EXPECT_EQ(s->NowBgName(), "bg_school");
    Cell(R"({"bg_id": [2], "effect_duration": 0.5})");
    EXPECT_TRUE(s->IsEffecting());
    // The name changes as soon as the fade starts, while the new sprite is checked after it has
    // ended. Code that asks for the name during a fade gets the target.
    EXPECT_EQ(s->NowBgName(), "bg_park");
    StepSeconds(0.7f);
    EXPECT_FALSE(s->IsEffecting());
    EXPECT_NE(BgSprite().find("bg_park"), std::string::npos) << BgSprite();
    // The temporary object of the fade must be gone, or such objects would pile up with each
    // change of background.
    EXPECT_EQ(engine::GameObject::FindByName("RootCanvas/StoryScreen(Clone)/Content/BackGround/bg_fade"),
              nullptr);
    Cell(R"({"bg_id": [2], "effect_duration": 0.5})");
    EXPECT_FALSE(s->IsEffecting());
}

// The first fade gets two later cells while it runs: one with the same background and one with an
// empty list. Neither may stop it or leave the effect flag set.
TEST_F(StoryStageTest, ACrossFadeCutByTheNextCellStillFinishes) {
    Cell(R"({"bg_id": [2], "effect_duration": 1.0})");
    Step(2);
    // One id: the extra layers go, the cross-fade stays and ends.
    Cell(R"({"bg_id": [2], "effect_duration": 1.0})");
    Step(1);
    Cell(R"({"bg_id": [], "effect_duration": 1.0})");
    StepSeconds(1.3f);
    EXPECT_FALSE(s->IsEffecting());
    EXPECT_NE(BgSprite().find("bg_park"), std::string::npos) << BgSprite();
    // A third background during a fade: the first fade ends at once.
    Cell(R"({"bg_id": [3], "effect_duration": 1.0})");
    Step(2);
    Cell(R"({"bg_id": [4], "effect_duration": 1.0})");
    // Checked without a frame in between: the cell for background 4 completes the running fade to
    // "bg_kitchen" before its own fade to "bg_mati" starts.
    EXPECT_NE(BgSprite().find("bg_kitchen"), std::string::npos) << BgSprite();
    StepSeconds(1.3f);
    EXPECT_NE(BgSprite().find("bg_mati"), std::string::npos) << BgSprite();
    EXPECT_FALSE(s->IsEffecting());
}

TEST_F(StoryStageTest, AnEmptyBackgroundListChangesNothingAndAMissingOneTurnsBlack) {
    Cell(R"({"bg_id": []})");
    EXPECT_EQ(s->NowBgName(), "bg_school");
    EXPECT_FLOAT_EQ(s->Background()->GetColor().r, 1.0f);
    // Copied before the missing background is set, to show that the failure leaves the filter's
    // alpha as it was.
    const engine::Color filter = s->Filter()->GetColor();
    // A name with no image turns the background's colour to black. Naming a good one has to reset
    // that colour, or the picture would stay black.
    s->SetBackGroundSprite("bg_nowhere.png");
    EXPECT_FLOAT_EQ(s->Background()->GetColor().r, 0.0f);
    EXPECT_FLOAT_EQ(s->Filter()->GetColor().a, filter.a);
    // Naming the last good background again brings it back.
    s->SetBackGroundSprite("bg_school.png");
    EXPECT_FLOAT_EQ(s->Background()->GetColor().r, 1.0f);
}

TEST_F(StoryStageTest, TheFilterFollowsTheBackgroundTable) {
    struct Case {
        const char* name;
        bool shown;
    };
    // "bg_cafe" comes last on purpose of the check: the filter is on from the four before it, so
    // alpha 0 shows that it is switched off and not merely never switched on.
    for (const Case& c : {Case{"bg_park", true}, Case{"bg_road", true}, Case{"bg_hotel", true},
                          Case{"bg_izakaya", true}, Case{"bg_cafe", false}}) {
        s->AddFilter(c.name);
        EXPECT_FLOAT_EQ(s->Filter()->GetColor().a, c.shown ? 1.0f : 0.0f) << c.name;
    }
}

// The first id is the background and the others become overlays, so [1, 31, 32] gives 2 overlays
// and 3 children. Applying the cell twice must not give 4 overlays.
TEST_F(StoryStageTest, OverlayLayersAreReplacedNotStacked) {
    Cell(R"({"bg_id": [1, 31, 32]})");
    EXPECT_EQ(s->Overlays().size(), 2u);
    Cell(R"({"bg_id": [1, 31, 32]})");
    // The frame lets the replaced layers be destroyed; the child count below would otherwise be
    // taken too early.
    Step(1);
    EXPECT_EQ(s->Overlays().size(), 2u);
    EXPECT_EQ(
        engine::GameObject::FindByName("RootCanvas/StoryScreen(Clone)/Content/BackGround")->ChildCount(), 3u);
    Cell(R"({"bg_id": [1]})");
    Step(1);
    EXPECT_TRUE(s->Overlays().empty());
    EXPECT_EQ(
        engine::GameObject::FindByName("RootCanvas/StoryScreen(Clone)/Content/BackGround")->ChildCount(), 1u);
}

// Kinds 1 and 2 fade a black wall in and out, kinds 3 and 4 a white one. The start alpha is read
// right after the cell, the end colour after 0.6 s, which is past the 0.4 s fade.
TEST_F(StoryStageTest, TheFadeWallTableAndANewWallReplacesTheRunningOne) {
    struct Case {
        int kind;
        engine::Color start;
        engine::Color end;
    };
    for (const Case& c : {Case{1, {0, 0, 0, 0}, {0, 0, 0, 1}}, Case{2, {0, 0, 0, 1}, {0, 0, 0, 0}},
                          Case{3, {1, 1, 1, 0}, {1, 1, 1, 1}}, Case{4, {1, 1, 1, 1}, {1, 1, 1, 0}}}) {
        Cell(("{\"bg_id\": [1], \"effect_id\": " + std::to_string(c.kind) + ", \"effect_duration\": 0.4}")
                 .c_str());
        EXPECT_TRUE(s->IsEffecting()) << c.kind;
        EXPECT_FLOAT_EQ(s->EffectWall()->GetColor().a, c.start.a) << c.kind;
        StepSeconds(0.6f);
        EXPECT_FALSE(s->IsEffecting()) << c.kind;
        EXPECT_FLOAT_EQ(s->EffectWall()->GetColor().a, c.end.a) << c.kind;
        EXPECT_FLOAT_EQ(s->EffectWall()->GetColor().r, c.end.r) << c.kind;
    }
    // This 2 s fade is cut after 0.5 s. At 1.1 s it would still be running, so a cleared flag and
    // alpha 0 show that the new wall has really replaced it.
    Cell(R"({"bg_id": [1], "effect_id": 1, "effect_duration": 2.0})");
    StepSeconds(0.5f);
    Cell(R"({"bg_id": [1], "effect_id": 4, "effect_duration": 0.4})");
    StepSeconds(0.6f);
    EXPECT_FALSE(s->IsEffecting());
    EXPECT_FLOAT_EQ(s->EffectWall()->GetColor().a, 0.0f);
    // Kind 5 is not one of the wall fades, so it must not raise the effect flag.
    Cell(R"({"bg_id": [1], "effect_id": 5})");
    EXPECT_FALSE(s->IsEffecting());
}

// The background rests at scale 1.3 and is enlarged to 1.5 while it shakes. Scale and position
// both have to return, or repeated shakes would leave it displaced.
TEST_F(StoryStageTest, ShakeTableEndsAtRestScaleAndPosition) {
    auto* bg = s->Background()->GetGameObject();
    // 1, 2 and 3 are shakes; 9 stands for a value that starts none, so just the rest state is
    // checked for it.
    for (int v : {1, 2, 3, 9}) {
        Cell(("{\"bg_id\": [1], \"multi_effect\": [{\"id\": 1, \"value_id\": " + std::to_string(v) + "}]}")
                 .c_str());
        if (v != 9) {
            EXPECT_TRUE(s->MultiEffect()->IsEffecting()) << v;
            EXPECT_FLOAT_EQ(bg->GetTransform().LocalScale().x, 1.5f);
        }
        StepSeconds(0.4f);
        EXPECT_FALSE(s->MultiEffect()->IsEffecting()) << v;
        EXPECT_FLOAT_EQ(bg->GetTransform().LocalScale().x, 1.3f) << v;
        EXPECT_FLOAT_EQ(bg->GetTransform().LocalPosition().x, 0.0f) << v;
        EXPECT_FLOAT_EQ(bg->GetTransform().LocalPosition().y, 0.0f) << v;
    }
}

// Shut eyes count as a running effect for as long as they stay shut, here still after 3 s. Closing
// them again reuses or replaces the object, so one "Eyes" object remains.
TEST_F(StoryStageTest, ClosedEyesHoldUntilAnOpenHasFinished) {
    Cell(R"({"bg_id": [1], "multi_effect": [{"id": 3, "value_id": 1}]})");
    Cell(R"({"bg_id": [1], "multi_effect": [{"id": 3, "value_id": 1}]})");
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Eyes").size(), 1u);
    StepSeconds(3.0f);
    EXPECT_TRUE(s->MultiEffect()->IsEffecting());
    Cell(R"({"bg_id": [1], "multi_effect": [{"id": 3, "value_id": 6}]})");
    // The opening keeps the flag set while it moves. The flag and the object go together once it
    // has finished, within 1.2 s.
    EXPECT_TRUE(s->MultiEffect()->IsEffecting());
    StepSeconds(1.2f);
    EXPECT_FALSE(s->MultiEffect()->IsEffecting());
    EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("Eyes").empty());
}

// The veil and the eyes share IsEffecting but hold it separately. First a veil fade is cut after
// 0.3 of its 1 s, which clears the flag and the veil; then the eyes are shut and veil changes must
// leave their hold alone.
TEST_F(StoryStageTest, AVeilKilledMidwayClearsOnlyItsOwnFlag) {
    Cell(R"({"bg_id": [1], "effect_duration": 1.0, "multi_effect": [{"id": 5, "value_id": 11}]})");
    EXPECT_TRUE(s->MultiEffect()->IsEffecting());
    StepSeconds(0.3f);
    Cell(R"({"bg_id": [1], "multi_effect": [{"id": 5, "value_id": 31}]})");
    EXPECT_FALSE(s->MultiEffect()->IsEffecting());
    EXPECT_FLOAT_EQ(s->MultiEffect()->Veil()->GetColor().a, 0.0f);
    // A veil fade while the eyes are shut shows at once and keeps the eyes' hold.
    Cell(R"({"bg_id": [1], "multi_effect": [{"id": 3, "value_id": 1}]})");
    Cell(R"({"bg_id": [1], "effect_duration": 1.0, "multi_effect": [{"id": 5, "value_id": 12}]})");
    // The cell asks for a 1 s fade, yet the veil is at its final 0.7 at once, because the eyes are
    // shut.
    EXPECT_FLOAT_EQ(s->MultiEffect()->Veil()->GetColor().a, 0.7f);
    StepSeconds(2.0f);
    // After 2 s a veil fade would be long over, so the flag that is still set belongs to the eyes.
    EXPECT_TRUE(s->MultiEffect()->IsEffecting());
    Cell(R"({"bg_id": [1], "multi_effect": [{"id": 5, "value_id": 49}]})");
    EXPECT_FLOAT_EQ(s->MultiEffect()->Veil()->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(s->MultiEffect()->Veil()->GetColor().r, 0.0f);
}

} // namespace
} // namespace game::test
