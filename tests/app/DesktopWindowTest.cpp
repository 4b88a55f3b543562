// The desktop program in a window (SDL's dummy video driver): frames are
// drawn only when something changed, and a resized window keeps the portrait
// game whole inside bars.
#include "app/AppOptions.h"
#include "app/DesktopApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITweens.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Runs the demo in a window with a temporary data folder. Each test gets a fresh app, already past
// its first three frames, so the counts taken in a test start from a settled screen.
class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::AppOptions options;
        options.demo = true;
        options.dataDir = folder_.Path().string();
        desktop_ = std::make_unique<app::DesktopApp>(options);
        if (!desktop_->Init()) {
            // A skip in SetUp also skips the test body, so no test runs on an app whose Init
            // failed.
            GTEST_SKIP() << "no window under this video driver: " << desktop_->Error();
        }
        Frames(3); // the scene loads, starts and lays out
    }
    void TearDown() override { desktop_.reset(); }

    // Steps the engine by a fixed 1/60 s without waiting for real time, so 60 frames are one
    // second of game time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Step(1.0f / 60.0f);
        }
    }
    SDL_Window* Window() const {
        return static_cast<engine::WindowRenderer*>(desktop_->GetRenderer())->Window();
    }
    // Takes a path below the demo screen's root object. A missing object is recorded as a failure
    // and comes back as null, since an ASSERT cannot be used in a function that returns a value.
    static engine::GameObject* Find(const char* path) {
        engine::GameObject* o = engine::GameObject::FindByName(std::string("DemoScreen(Clone)/") + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    static engine::PixelRect Bounds(const char* path) {
        engine::GameObject* o = Find(path);
        return o ? engine::UISystem::ScreenBounds(*engine::RectTransform::Of(o)) : engine::PixelRect{};
    }

    // Declared before desktop_, so it is destroyed after it and outlives the app that uses its
    // path.
    test_support::TempDir folder_{"desktop_window_"};
    std::unique_ptr<app::DesktopApp> desktop_;
};

TEST_F(DesktopWindowTest, AnUnchangingScreenIsNotDrawnAgain) {
    const auto drawn = desktop_->FramesDrawn();
    EXPECT_GE(drawn, 1);
    Frames(60);
    EXPECT_EQ(desktop_->FramesDrawn(), drawn);
}

TEST_F(DesktopWindowTest, EachKindOfChangeDrawsOneFrame) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The lambdas call Find when they run, not when the list is built, so each works on the screen
    // as the earlier changes left it.
    const std::vector<Change> changes = {
        {"a text", [] { Find("BtnTap/Label")->GetComponent<engine::Text>()->SetText("點擊次數：9"); }},
        {"a colour",
         [] { Find("Panel")->GetComponent<engine::Image>()->SetColor(engine::Color(1, 0, 0, 1)); }},
        {"a position",
         [] {
             Find("Panel")->GetTransform().SetLocalPosition({10, 10});
         }},
        {"an object hidden", [] { Find("Faded")->SetActive(false); }},
        {"a component disabled", [] { Find("Title")->GetComponent<engine::Text>()->SetEnabled(false); }},
        {"an object destroyed", [] { engine::Destroy(Find("GaugeBack")); }},
    };
    // The changes pile up on one running app (Panel is already red when it moves), so the count is
    // read afresh for each.
    for (const Change& change : changes) {
        const auto before = desktop_->FramesDrawn();
        change.apply();
        // One frame draws the change. The other four would raise the count further if the screen
        // stayed marked as changed.
        Frames(5);
        EXPECT_EQ(desktop_->FramesDrawn(), before + 1) << change.what;
    }
}

TEST_F(DesktopWindowTest, SettingTheSameValueDrawsNothing) {
    auto* image = Find("Panel")->GetComponent<engine::Image>();
    const auto before = desktop_->FramesDrawn();
    for (int i = 0; i < 5; ++i) {
        // Writing back the value just read must not count as a change, so the setters have to
        // compare before they ask for a redraw.
        image->SetColor(image->GetColor());
        image->SetSprite(image->GetSprite());
        Frames(1);
    }
    EXPECT_EQ(desktop_->FramesDrawn(), before);
}

TEST_F(DesktopWindowTest, ARunningTweenDrawsEveryFrameUntilItEnds) {
    auto* image = Find("Panel")->GetComponent<engine::Image>();
    // 0.25 s at 60 steps a second is 15 frames. The first 10 fall inside the tween, and the next
    // 20 carry it to frame 30, well past its end.
    engine::TweenAlpha(image, 0.2f, 0.25f);
    const auto before = desktop_->FramesDrawn();
    Frames(10);
    EXPECT_EQ(desktop_->FramesDrawn(), before + 10);
    Frames(20); // the tween ends after 15 frames
    const auto after = desktop_->FramesDrawn();
    Frames(10);
    // The count between frames 10 and 30 is left open; what matters is that drawing stops once the
    // tween is over.
    EXPECT_EQ(desktop_->FramesDrawn(), after);
}

TEST_F(DesktopWindowTest, AWideWindowKeepsTheWholePortraitScreenBetweenBars) {
    SDL_SetWindowSize(Window(), 900, 800);
    const auto before = desktop_->FramesDrawn();
    Frames(3);
    EXPECT_GT(desktop_->FramesDrawn(), before); // a resize always draws
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(desktop_->GetRenderer()->Native(), &w, &h);
    // A driver may ignore the requested size, and the figures below hold for 900x800 alone.
    if (w != 900 || h != 800) {
        GTEST_SKIP() << "this video driver does not resize its windows";
    }
    // The area takes the full height, and its width is 800 * 9 / 16 = 450. The remaining 900 - 450
    // = 450 pixels are split into two bars of 225, which is the viewport's x.
    EXPECT_EQ(desktop_->ScreenWidth(), 450);
    EXPECT_EQ(desktop_->ScreenHeight(), 800);
    EXPECT_EQ(desktop_->GetRenderer()->Viewport(), (engine::PixelRect{225, 0, 450, 800}));
    // Laid out as on a phone: the list stays below the gauge, all on screen.
    const engine::PixelRect gauge = Bounds("GaugeBack");
    const engine::PixelRect list = Bounds("Scroll");
    // y grows downwards, so the gauge's bottom edge must not pass the list's top edge.
    EXPECT_LE(gauge.y + gauge.h, list.y);
    EXPECT_LE(list.y + list.h, 800);
    EXPECT_GE(list.x, 0);
    // The limit is the portrait width of 450, not the window's 900.
    EXPECT_LE(list.x + list.w, 450);
    // Pictures are saved, and the bars' pixels checked, just when the environment names a build
    // folder.
    if (const char* build = std::getenv("GAME_BINARY_DIR")) {
        const std::string shot = std::string(build) + "/screenshots/window_900x800.png";
        std::string error;
        EXPECT_TRUE(desktop_->SaveScreenshot(shot, error)) << error;
        // The whole window as drawn, bars included.
        engine::Renderer& renderer = *desktop_->GetRenderer();
        const engine::PixelRect area = renderer.Viewport();
        // An empty viewport opens the whole window to the reads below. The bars cover x 0 to 224
        // and 675 to 899, so x = 100 and x = 800 fall one in each.
        renderer.SetViewport({});
        EXPECT_EQ(renderer.ReadPixel(100, 400), 0x000000FFu);
        EXPECT_EQ(renderer.ReadPixel(800, 400), 0x000000FFu);
        EXPECT_TRUE(renderer.SavePng(std::string(build) + "/screenshots/window_900x800_whole.png"));
        // Puts back the portrait area that was saved before the whole window was read.
        renderer.SetViewport(area);
    }
}

} // namespace
