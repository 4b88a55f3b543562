/*
 * Gives story tests a running engine without the game around it: a fixture that rebuilds content
 * paths, caches and UI for each test, and helpers that open a story player and step frames until
 * it reaches a state. SetUp makes the temporary directory that WriteScenario fills and the root
 * canvas that Open hangs the player on; TearDown resets the shared engine state and deletes the
 * directory. A test writes its scenario files first, then calls Open, then steps.
 */
#pragma once

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"
#include "game/framework/JsonManager.h"
#include "game/framework/NuvaNuvaKunManager.h"
#include "game/framework/ScreenComponents.h"
#include "game/framework/seams/GameServices.h"
#include "game/gameplay/story/StoryComponents.h"
#include "game/gameplay/story/StoryScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace game::test {

// An unset variable and an empty one both give ".", so the content path then becomes "./content",
// relative to the working directory.
inline std::string StoryEnvDir(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : ".";
}

// The built-in content (source and generated) behind a content root of the
// test's own that comes first, so a test can put its own scenario files in;
// a 540 x 960 screen with a root canvas and a dialog canvas as the game has.
class StoryTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    void SetUp() override {
        engine::Engine::Reset();
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string ending
        // in them; afterwards it holds the real directory name.
        std::string pattern = (std::filesystem::temp_directory_path() / "storytest-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        ownRoot_ = pattern;
        engine::AppPaths::SetContentDirs({ownRoot_, StoryEnvDir("GAME_SOURCE_DIR") + "/content",
                                          StoryEnvDir("GAME_BINARY_DIR") + "/content"});
        engine::AppPaths::SetDataDir(ownRoot_ + "/data");
        engine::AppPaths::SetCacheDir(ownRoot_ + "/cache");
        // Cleared after the content directories change, so that nothing loaded under an earlier
        // test's root is handed out again.
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
        ForgetScenarioFiles();
        engine::UISystem::Install();
        engine::UISystem::SetScreenSize(540, 960);
        DialogComponents::RegisterAll();
        ScreenComponents::RegisterAll();
        StoryComponents::RegisterAll();
        root = MakeCanvas("RootCanvas", "UI");
        MakeCanvas("DialogCanvas", "Dialog")->SetTag(DialogManager::DialogCanvasTag);
    }

    void TearDown() override {
        engine::Engine::Reset();
        GameServices::Reset();
        engine::AppPaths::Reset();
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
        ForgetScenarioFiles();
        // With an error code remove_all does not throw on a file system error, so a directory that
        // cannot be deleted does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(ownRoot_, ec);
    }

    // The master-data cache outlives a test; scenario files are read anew.
    static void ForgetScenarioFiles() {
        for (const char* name :
             {"conf_display_name", "conf_bg_img", "conf_voice", "conf_bgm", "conf_se", "conf_character"}) {
            JsonManager::UnLoad(std::string("nuvanuva/") + name);
        }
        // The number is padded to two digits: 1 unloads nuvanuva/chara01 and 12 unloads
        // nuvanuva/chara12. Files of other names are left loaded here.
        for (int i = 1; i <= 12; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "nuvanuva/chara%02d", i);
            JsonManager::UnLoad(key);
        }
    }

    static engine::GameObject* MakeCanvas(const std::string& name, const std::string& layer) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1126, 2436});
        scaler->SetMatchWidthOrHeight(0.0f);
        auto* c = object->AddComponent<engine::Canvas>();
        c->SetSortingLayerName(layer);
        engine::UISystem::FitRootCanvas(*c);
        return object;
    }

    // A scenario file of the test's own: "infos/nuvanuva/" + name + ".json".
    void WriteScenario(const std::string& name, const std::string& json) {
        const auto dir = std::filesystem::path(ownRoot_) / "infos" / "nuvanuva";
        // The stream below does not create directories; when they already exist from an earlier
        // call this does nothing.
        std::filesystem::create_directories(dir);
        std::ofstream(dir / (name + ".json")) << json;
    }

    void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(dt);
        }
    }
    // Runs whole frames and so rounds up: 0.12 seconds at 0.05 take three frames, 0.15 seconds in
    // all.
    void StepSeconds(float seconds, float dt = kDt) {
        for (float t = 0; t < seconds; t += dt) {
            engine::Engine::Step(dt);
        }
    }
    // Steps until the condition holds; false after maxSeconds.
    bool StepUntil(const std::function<bool()>& condition, float maxSeconds = 30.0f, float dt = kDt) {
        // Checked before the step, so a condition that already holds costs no frame.
        for (float t = 0; t < maxSeconds; t += dt) {
            if (condition()) {
                return true;
            }
            engine::Engine::Step(dt);
        }
        // The last frame stepped has not been checked yet.
        return condition();
    }

    // A player of character/chapter, stepped through its opening.
    StoryScreen* Open(int character, int chapter, bool isReplay, std::function<void()> finished = nullptr) {
        StoryScreen* story = StoryScreen::CreateStoryScreen(root);
        EXPECT_NE(story, nullptr);
        if (!story) {
            return nullptr;
        }
        story->Init(character, chapter, isReplay, std::move(finished));
        handle = story;
        // A player destroyed during its opening ends the wait too, without a failure, so the
        // result can be null.
        EXPECT_TRUE(StepUntil([this] { return !handle || handle->IsOpened(); }, 10.0f));
        return handle.Get();
    }

    engine::GameObject* root = nullptr;
    engine::Handle<StoryScreen> handle;
    std::string ownRoot_;
};

} // namespace game::test
