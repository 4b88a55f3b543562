/*
 * Builds a small UI scene for screen tests and drives it frame by frame, without a window. The
 * fixture resets the engine, installs the UI and event systems, fixes the clock and swaps dialogs
 * and button sounds for recording vectors. A test then calls BuildScene, adds screens into its
 * container, calls Start and advances time with Step or StepSeconds. Pointer input is queued as
 * functions that the input phase takes one per frame. Tests read the results from the screens'
 * call counts, the recorded dialogs and sounds, or a rendered picture.
 */
#pragma once

#include "ClockFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Preferences.h"
#include "game/framework/BaseButton.h"
#include "game/framework/BlockScreen.h"
#include "game/framework/CommonManager.h"
#include "game/framework/ScreenBase.h"
#include "game/framework/ScreenComponents.h"
#include "game/framework/ScreenFade.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/Screens.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IDialogOpener.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game::test {

// A screen that counts the contract calls it gets.
class CountingScreen : public ScreenBase {
public:
    // ShowCallback and PreHide are only counted, without a call to the base class. The other three
    // run ScreenBase first, so their counts rise after the base call has returned.
    int initialized = 0, shown = 0, showCallbacks = 0, preHides = 0, hides = 0;
    void Initialize() override {
        ScreenBase::Initialize();
        ++initialized;
    }
    void Show() override {
        ScreenBase::Show();
        ++shown;
    }
    void ShowCallback() override { ++showCallbacks; }
    void PreHide() override { ++preHides; }
    void Hide() override {
        ScreenBase::Hide();
        ++hides;
    }
};

// An unset and an empty GAME_BINARY_DIR both fall back to the working directory; a value of "out"
// gives "out/screenshots".
inline std::filesystem::path ShotFolder() {
    const char* build = std::getenv("GAME_BINARY_DIR");
    return std::filesystem::path(build && *build ? build : ".") / "screenshots";
}

// Scripted pointer input played at the start of a frame, after the event
// system's own frame reset, so "pressed this frame" holds for that frame.
struct ScriptedInput {
    // One entry is used per frame. An empty function is a frame without input: with {press, {},
    // release} the release comes in the third frame.
    std::deque<std::function<void()>> steps;
    static ScriptedInput& Get() {
        static ScriptedInput input;
        // The hook is added once per process, on the first Get. A second hook would take two steps
        // in the same frame.
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            engine::Engine::AddFrameHook(engine::FramePhase::Input, [](const engine::FrameTime&) {
                if (!Get().steps.empty()) {
                    // The step is moved out and popped before it runs, so it may queue more steps
                    // or clear the queue without destroying the function being executed.
                    auto step = std::move(Get().steps.front());
                    Get().steps.pop_front();
                    if (step) {
                        step();
                    }
                }
            });
        }
        return input;
    }
};

// Records the common services' dialogs instead of opening them.
struct DialogRecorder : IDialogOpener {
    // Keeps a reference to the caller's vector, which must outlive the recorder.
    explicit DialogRecorder(std::vector<CommonManager::DialogRequest>& into) : requests(into) {}
    // Answers true for every request, so the caller is told that the dialog opened although
    // nothing is created.
    bool OpenDialog(const DialogRequest& request) override {
        requests.push_back(request);
        return true;
    }
    std::vector<CommonManager::DialogRequest>& requests;
};

// A main scene of test screens on a 540 x 960 screen: root canvas, screen
// container, fade, dialog canvas; the save store, preferences and clock in a
// temporary folder; dialogs recorded instead of opened.
class ScreenTest : public ClockTest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        ClockTest::SetUp();
        engine::Engine::Reset();
        engine::UISystem::SetScreenSize(kWidth, kHeight);
        ScreenComponents::RegisterAll();
        engine::EventSystem::Install();
        engine::UISystem::Install();
        // In the first test this Get also registers the input hook. It comes after
        // EventSystem::Install, in keeping with the order that ScriptedInput describes.
        ScriptedInput::Get().steps.clear();
        GameServices::Reset();
        recorder_ = std::make_shared<DialogRecorder>(dialogs);
        GameServices::Register<IDialogOpener>(recorder_);
        // The player captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        BaseButton::SetSoundPlayer([this](const std::string& path) { sounds.push_back(path); });
        // The clock is set before SetTodays so that the stored day comes from the fixed time and
        // not from the day of the test run.
        SetClock("2026-06-01 10:00:00");
        DateTimeServer::SetTodays();
        // Both keys now hold the same day, which stands for "no day change"; SetDayChanged makes
        // them differ.
        engine::Preferences::Instance().SetString("tmp_todays",
                                                  engine::Preferences::Instance().GetString("todays"));
    }
    void TearDown() override {
        // The queue is static and outlives the test, while leftover steps may capture objects that
        // do not.
        ScriptedInput::Get().steps.clear();
        engine::Engine::Reset();
        GameServices::Reset();
        BaseButton::SetSoundPlayer({});
        ClockTest::TearDown();
    }

    static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(dt);
        }
    }
    // Rounds to the nearest whole frame: 0.5 s at 1/60 s gives 30 frames, 0.005 s gives none.
    // Without the added half, a quotient just below 30 would be cut to 29. dt must not be zero.
    static void StepSeconds(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }

    // Anchors on opposite corners and a zero size delta make the rectangle equal to its parent's,
    // and it follows the parent when that is resized.
    static engine::RectTransform* Stretch(const std::string& name, engine::GameObject* parent) {
        engine::RectTransform* rt = engine::RectTransform::CreateObject(name, parent);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return rt;
    }

    // The main scene's tagged objects; screens are added with AddScreen.
    void BuildScene(ScreenState defaultScreen = ScreenState::Home) {
        root = engine::GameObject::Create("RootCanvas");
        root->SetTag(ScreenManager::RootCanvasTag);
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>()->SetSortingLayerName("UI");
        engine::RectTransform* container = Stretch("Screens", root);
        container->GetGameObject()->SetTag(ScreenManager::ScreensTag);
        container->GetGameObject()->AddComponent<Screens>()->SetDefaultScreen(defaultScreen);
        containerObject = container->GetGameObject();

        // The fade has a canvas of its own with override sorting, so its sorting order of 50
        // decides what it covers, and not its place among its siblings.
        engine::RectTransform* fadeRect = Stretch("ScreenFade", root);
        fadeRect->GetGameObject()->SetTag(ScreenManager::ScreenFadeTag);
        auto* fadeCanvas = fadeRect->GetGameObject()->AddComponent<engine::Canvas>();
        fadeCanvas->SetOverrideSorting(true);
        fadeCanvas->SetSortingOrder(50);
        auto* fadeImage = fadeRect->GetGameObject()->AddComponent<engine::Image>();
        fadeImage->SetColor(engine::Color::Black());
        fade = fadeRect->GetGameObject()->AddComponent<ScreenFade>();
        // Only the black image is given; the second image stays null.
        fade->SetImages(fadeImage, nullptr);

        // The dialog canvas is a scene root of its own, not a child of RootCanvas, and has its own
        // sorting layer.
        dialogCanvas = engine::GameObject::Create("DialogCanvas");
        dialogCanvas->SetTag("DialogCanvas");
        dialogCanvas->AddComponent<engine::RectTransform>();
        dialogCanvas->AddComponent<engine::Canvas>()->SetSortingLayerName("Dialog");
    }

    // The object is named after its state. A second screen with the same state takes over the
    // entry in screensByState, but the first one stays in the scene.
    CountingScreen* MakeScreen(ScreenState state, engine::GameObject* parent, engine::Color color,
                               bool swipeBack = false, ScreenState back = ScreenState::None) {
        engine::RectTransform* rt = Stretch(EnumToName(state), parent);
        engine::GameObject* object = rt->GetGameObject();
        object->AddComponent<engine::Canvas>();
        object->AddComponent<engine::Image>()->SetColor(color);
        // A label, so that pictures show which screen is which.
        engine::RectTransform* label = engine::RectTransform::CreateObject("Label", object);
        label->SetSizeDelta({400, 120});
        auto* text = label->GetGameObject()->AddComponent<engine::Text>();
        text->SetFont("Fonts/hiragino-sans-cns-w3");
        text->SetFontSize(56);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetColor(engine::Color::FromBytes(0x40, 0x30, 0x38));
        text->SetText(EnumToName(state) + " 畫面");
        auto* screen = object->AddComponent<CountingScreen>();
        screen->Configure(state, swipeBack, back);
        screensByState[state] = screen;
        return screen;
    }
    CountingScreen* AddScreen(ScreenState state, engine::Color color, bool swipeBack = false,
                              ScreenState back = ScreenState::None) {
        // BuildScene must have run: before it containerObject is null and the screen would get no
        // parent.
        return MakeScreen(state, containerObject, color, swipeBack, back);
    }

    // The first frames: the container opens the default screen.
    void Start() { Step(2); }

    void SetDayChanged() { engine::Preferences::Instance().SetString("tmp_todays", "1999-01-01"); }

    // Returns false when no renderer can be created or the picture is not written. Layout is
    // updated first because the scene may have changed since the last frame. The size is read only
    // after a successful save, as file_size throws for a missing file.
    bool SavePng(const std::string& name) {
        auto renderer = engine::HeadlessRenderer::Create(kWidth, kHeight);
        if (!renderer) {
            return false;
        }
        engine::UISystem::UpdateLayout();
        engine::UISystem::Draw(*renderer, engine::Color::White());
        std::filesystem::create_directories(ShotFolder());
        const auto path = ShotFolder() / name;
        return renderer->SavePng(path.string()) && std::filesystem::file_size(path) > 0;
    }

    // Scene objects are held as plain pointers and not deleted here. They are null until
    // BuildScene sets them and must not be used after TearDown.
    engine::GameObject* root = nullptr;
    engine::GameObject* containerObject = nullptr;
    engine::GameObject* dialogCanvas = nullptr;
    ScreenFade* fade = nullptr;
    std::map<ScreenState, CountingScreen*> screensByState;
    // Declared before recorder_, which refers to it: members are destroyed in reverse order, so
    // the fixture lets go of the recorder first.
    std::vector<CommonManager::DialogRequest> dialogs;
    std::shared_ptr<DialogRecorder> recorder_;
    std::vector<std::string> sounds;
};

} // namespace game::test
