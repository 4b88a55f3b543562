/*
 * Builds a running main scene for messenger tests and swaps its outside services for fakes that a
 * test can script and read back. SetUp registers components, silences sounds, puts the fakes into
 * GameServices and then calls BuildScene, so what the scene looks up while it is built is already
 * in place. Tests drive the game by calling its managers and then stepping time with Frames;
 * nothing moves between those calls. The fakes, the recorded stories and the sound paths are
 * members, so a test reads them directly after the steps. TearDown removes the callbacks that
 * point into the fixture before the base class finishes.
 */
#pragma once

#include "tests/game/gameplay/GameplayFixture.h"

#include "game/framework/BaseButton.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"
#include "game/framework/ScreenComponents.h"
#include "game/framework/ScreenFade.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/Screens.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IDebugGate.h"
#include "game/framework/seams/IVideoAds.h"
#include "game/framework/seams/Questions.h"
#include "game/gameplay/chat/LoveGauge.h"
#include "game/gameplay/chat/ResultAnimation.h"
#include "game/gameplay/chat/TalkDetail.h"
#include "game/gameplay/overlay/Header.h"
#include "game/gameplay/overlay/MessengerModule.h"
#include "game/gameplay/overlay/UIManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test {

// Rewarded videos on command: ready or not, and what a play ends with.
class FakeVideoAds : public IVideoAds {
public:
    enum class Outcome { Finish, Skip, Fail };
    bool ready = true;
    Outcome outcome = Outcome::Finish;
    int plays = 0;
    int interstitials = 0;
    bool IsReadyPlayMovie() override { return ready; }
    // Runs one callback before returning, so the result of a play is already in effect on the
    // caller's next line. An empty callback is skipped, but the play is still counted.
    void PlayMovie(Action finish, Action skip, Action failed) override {
        ++plays;
        const Action& run = outcome == Outcome::Finish ? finish : outcome == Outcome::Skip ? skip : failed;
        if (run) {
            run();
        }
    }
    void ShowInterstitial(Action closed) override {
        ++interstitials;
        if (closed) {
            closed();
        }
    }
};

// Keeps only the "token" parameter of an event. An event without one adds an empty string, so the
// list still grows by one for each send and an unexpected event shows up in a comparison.
class RecordingAnalytics : public IAnalyticsDispatch {
public:
    std::vector<std::string> tokens;
    void Send(const std::string&, const nlohmann::json& parameters) override {
        tokens.push_back(parameters.value("token", ""));
    }
};

// Ads start as not removed. A test can change the value through the fixture's pointer, and code
// that subscribed to the property sees the change.
class FakeAds : public IAdController {
public:
    engine::ReactiveProperty<bool> removed{false};
    std::optional<engine::IObservable<bool>> IsAdDeleteProperty() override { return removed.AsObservable(); }
};

// The main scene's canvases (screens, overlays, dialogs) on a 540 x 960
// screen, the messenger's templates and generated art, the header and footer
// shown, and fakes for videos, analytics and the ad controller.
class MessengerTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        UseBuiltInUi();
        engine::EventSystem::Install();
        ScreenComponents::RegisterAll();
        DialogComponents::RegisterAll();
        MessengerModule::RegisterComponents();
        BaseButton::SetSoundPlayer([](const std::string&) {});
        DialogManager::SetSoundPlayer([](const std::string&) {});
        // Sound paths are collected instead of played. The callback captures this, which is why
        // TearDown has to clear it.
        ResultAnimation::SetSoundPlayer([this](const std::string& path) { resultSounds.push_back(path); });
        GameServices::Register<IVideoAds>(videos);
        GameServices::Register<IAnalyticsDispatch>(analytics);
        GameServices::Register<IAdController>(ads);
        // The first outlet stands in for the story player: it notes the request and keeps the
        // completion callback. The story counts as running until the test calls storyDone itself.
        TalkDetail::SetOutlets(
            {[this](engine::GameObject*, Character c, bool replay, TalkDetail::Action done) {
                 stories.push_back({c, replay});
                 storyDone = std::move(done);
             },
             nullptr, nullptr});
        BuildScene();
    }
    void TearDown() override {
        TalkDetail::SetOutlets({});
        ResultAnimation::SetSoundPlayer(nullptr);
        BaseButton::SetSoundPlayer(nullptr);
        DialogManager::SetSoundPlayer(nullptr);
        // The engine is reset while the services are still registered, so code that runs during
        // the reset can still look them up.
        engine::Engine::Reset();
        GameServices::Reset();
        engine::Templates::ClearCache();
        GameplayTest::TearDown();
    }

    // Anchors on opposite corners with a zero size delta make the rectangle exactly as large as
    // its parent.
    static engine::RectTransform* Stretch(const std::string& name, engine::GameObject* parent) {
        engine::RectTransform* rt = engine::RectTransform::CreateObject(name, parent);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return rt;
    }
    // With match 0 the scale comes from the width alone: 540 / 1126 is about 0.48, and 960 / 0.48
    // gives about 2002 units of height, so the reference layout fills the test screen.
    static engine::GameObject* MakeCanvas(const std::string& name, const std::string& layer) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Canvas>()->SetSortingLayerName(layer);
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1126, 2002});
        scaler->SetMatchWidthOrHeight(0.0f);
        return object;
    }

    // Tags are set before the managers are asked for anything, since they are the names by which
    // the canvases are found. It can run again as a scene's builder; header is then fetched anew,
    // because the earlier pointer belongs to the scene before.
    void BuildScene() {
        engine::GameObject* root = MakeCanvas("RootCanvas", "UI");
        root->SetTag(ScreenManager::RootCanvasTag);
        engine::GameObject* screens = Stretch("Screens", root)->GetGameObject();
        screens->SetTag(ScreenManager::ScreensTag);
        screens->AddComponent<Screens>()->SetDefaultScreen(ScreenState::None);
        engine::GameObject* overlays = Stretch("UICanvas", root)->GetGameObject();
        overlays->SetTag(UIManager::CanvasTag);
        auto* canvas = overlays->AddComponent<engine::Canvas>();
        // An own sorting order lets the overlays be drawn over the screens although both hang
        // under the same root canvas.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(20);
        MakeCanvas("DialogCanvas", "Dialog")->SetTag(DialogManager::DialogCanvasTag);
        ScreenManager::Instance();
        UIManager::Show(UI::State::Header);
        UIManager::Show(UI::State::Footer);
        header = UIManager::Get<Header>(UI::State::Header);
        Frames(2); // the screens container starts
    }

    // Opens character's chat as the chat list does and lets the slide end.
    TalkDetail* OpenChat(Character character) {
        TalkManager::OpenLime(character);
        // 40 frames of 1/30 s are about 1.33 s.
        Frames(40);
        return ScreenManager::Instance()->Get<TalkDetail>(ScreenState::TalkDetail);
    }
    // Every chance test of the backend's frequencies hits.
    static void AlwaysHitFrequencies() {
        PlayerManager::Sources sources;
        // Replaces the whole set of sources, so those other than frequency are left at their
        // defaults.
        sources.frequency = [](const std::string&, int) { return 100; };
        PlayerManager::SetSources(std::move(sources));
    }
    // Steps the engine by count frames; at the default step 30 frames make one second.
    static void Frames(int count, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Step(dt);
        }
    }
    // Lets every animation of an answer or an ending run out.
    static void SettleAnimations() { Frames(12 * 30); }

    // Counts the direct children of the dialog canvas. A destroyed object can stay in the list
    // until the engine removes it, so those on their way out are left out.
    static int OpenDialogs() {
        engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
        int count = 0;
        for (engine::GameObject* child : canvas->Children()) {
            count += child->IsDestroying() ? 0 : 1;
        }
        return count;
    }

    struct Story {
        Character character;
        bool replay;
    };

    // The fixture shares ownership with GameServices, so a test can change a fake's answers after
    // it was registered.
    std::shared_ptr<FakeVideoAds> videos = std::make_shared<FakeVideoAds>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::vector<std::string> resultSounds;
    std::vector<Story> stories;
    // Holds the callback of the latest story only; a later story overwrites it.
    TalkDetail::Action storyDone;
    Header* header = nullptr;
};

} // namespace game::test
