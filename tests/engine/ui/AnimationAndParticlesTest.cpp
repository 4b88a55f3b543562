/*
 * Checks curves, clips and the Animation component that plays them, and then the particle system.
 * Clips are parsed from JSON; playing one samples its tracks at the current time and writes the
 * results to the animated object or to a child found by path. StepFrames moves time for the whole
 * tree, while Advance and Simulate push just the one component by a given amount. The wrap mode of
 * a clip decides what happens past its last key.
 */
#include "UiTestSupport.h"

#include "engine/ui/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"

using namespace engine;
using namespace uitest;

namespace {

class AnimationTest : public UiTest {};

// EXPECT is used because ASSERT needs a function that returns void. If the clip is refused, the
// error text is printed and the test goes on with the clip as it is. Malformed JSON makes parse
// throw instead.
AnimationClip ClipFrom(const char* text) {
    AnimationClip clip;
    std::string error;
    EXPECT_TRUE(AnimationClip::FromJson(nlohmann::json::parse(text), clip, error)) << error;
    return clip;
}

} // namespace

// Linear takes a start time and value, then an end time and value, so at 1, halfway to 2, the
// result is 5. Outside the keys the nearest end value holds.
TEST_F(AnimationTest, CurvesInterpolateAndClamp) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(line.Evaluate(5), 10);
    AnimationCurve pop;
    std::string error;
    ASSERT_TRUE(
        AnimationCurve::FromJson(nlohmann::json::parse("[[0, 0], [0.2, 1.2], [0.3, 1]]"), pop, error));
    EXPECT_NEAR(pop.Evaluate(0.2f), 1.2f, 1e-5f);
    EXPECT_NEAR(pop.Evaluate(0.1f), 0.6f, 1e-5f) << "pairs make straight segments";
    // A key needs a value as well as a time, so a lone number is refused.
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse("[[0]]"), pop, error));
}

TEST_F(AnimationTest, NamedClipPlaysTracksOnTheTreeAndFinishes) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* root = MakeImage("Root", canvas->GetGameObject(), 0, 0, 100, 100)->GetGameObject();
    GameObject* icon = MakeImage("Icon", root, 0, 0, 10, 10)->GetGameObject();
    root->AddComponent<CanvasGroup>();
    auto* anim = root->AddComponent<Animation>();
    // A track without a path acts on the animated object itself. The alpha keys end at 0.5 s, but
    // the clip plays on to the last key of its longest tracks at 1 s.
    anim->AddClip(ClipFrom(R"({"name": "Show", "tracks": [
        {"path": "Icon", "property": "localScale", "keys": [[0, 0], [1, 2]]},
        {"property": "alpha", "keys": [[0, 0], [0.5, 1]]},
        {"path": "Icon", "property": "anchoredPosition.y", "keys": [[0, 0], [1, 50]]}]})"));
    std::vector<std::string> finished;
    anim->OnFinished().AddListener(engine::Owner::None(),
                                   [&](const std::string& n) { finished.push_back(n); });
    EXPECT_FALSE(anim->Play("Missing"));
    ASSERT_TRUE(anim->Play("Show"));
    StepFrames(5, 0.1f);
    EXPECT_NEAR(icon->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(root->GetComponent<CanvasGroup>()->Alpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(RectTransform::Of(icon)->AnchoredPosition().y, 25.0f, 1e-3f);
    StepFrames(6, 0.1f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(finished, (std::vector<std::string>{"Show"}));
    EXPECT_NEAR(icon->GetTransform().LocalScale().x, 2.0f, 1e-4f) << "keeps the last values";
}

TEST_F(AnimationTest, LoopAndPingPongWrap) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* o = MakeImage("O", canvas->GetGameObject(), 0, 0, 10, 10)->GetGameObject();
    auto* anim = o->AddComponent<Animation>();
    anim->AddClip(ClipFrom(
        R"({"name": "Spin", "wrapMode": "Loop", "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 360]]}]})"));
    anim->AddClip(ClipFrom(
        R"({"name": "Bob", "wrapMode": "PingPong", "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 10]]}]})"));
    anim->Play("Spin");
    // Loop wraps 1.25 s to 0.25 s, a quarter of the 360 degree turn.
    anim->Advance(1.25f);
    EXPECT_NEAR(o->GetTransform().LocalRotation(), 90.0f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    anim->Play("Bob");
    // PingPong at 1.25 s is 0.25 s into the way back: 10 * 0.75 = 7.5. This also shows that Play
    // begins at time 0 again, since 2.5 s in all would give 5.
    anim->Advance(1.25f);
    EXPECT_NEAR(o->GetTransform().LocalRotation(), 7.5f, 1e-3f);
    AnimationClip bad;
    std::string error;
    EXPECT_FALSE(AnimationClip::FromJson(
        nlohmann::json::parse(R"({"name": "X", "tracks": [{"property": "wobble", "keys": [[0, 1]]}]})"), bad,
        error));
    EXPECT_EQ(error, "clip 'X': unknown property 'wobble'");
}

TEST_F(AnimationTest, ParticlesBurstFlowAndDie) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = RectTransform::CreateObject("Fx", canvas->GetGameObject());
    auto* ps = rt->GetGameObject()->AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.duration = 1.0f;
        p.startLifetime = 0.5f;
        p.bursts = {{0.0f, 5}};
        p.rateOverTime = 10;
        p.gravity = {0, -100};
        // Equal limits and no spread leave nothing to chance, so speeds can be compared with fixed
        // numbers.
        p.startSpeedMin = p.startSpeedMax = 100;
        p.spread = 0;
    });
    // The rate of 10 a second adds one particle in 0.1 s to the burst of 5. The burst particles
    // still have their starting speed after this call; the next one takes off 100 * 0.1 = 10.
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->Particles().size(), 6u) << "the burst at 0 and one from the rate";
    EXPECT_NEAR(ps->Particles()[0].velocity.y, 100.0f, 1e-3f);
    ps->Simulate(0.1f);
    EXPECT_NEAR(ps->Particles()[0].velocity.y, 90.0f, 1e-3f) << "gravity";
    EXPECT_GT(ps->Particles()[0].position.y, 0.0f);
    // Emission lasts 1 s and a particle lives 0.5 s, so the 2.2 s reached here leave none.
    for (int i = 0; i < 20; ++i) {
        ps->Simulate(0.1f);
    }
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->Particles().empty()) << "all lived out";
    // Emit works on a system that has stopped and adds exactly the number asked for.
    ps->Emit(3);
    EXPECT_EQ(ps->Particles().size(), 3u);
}
