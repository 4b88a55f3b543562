/*
 * Provides the fixture shared by the dialog tests. It starts a fresh engine with a temporary
 * content root, a fixed screen and a tagged dialog canvas, and records the sound paths that
 * buttons and dialogs ask for. Tests open dialogs by enum name, may add definition files before
 * that, and move time by stepping frames.
 */
#pragma once

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IDebugGate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game::test {

// An unset or empty variable falls back to the current directory, so the paths built from it
// become relative.
inline std::string EnvDir(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : ".";
}

// The built-in content (source and generated), one extra content root of the
// test's own, a 540 x 960 screen and a dialog canvas at 1080 x 1920.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "dlgtest-XXXXXX").string();
        // mkdtemp writes the real folder name over the six X characters in place, so the string
        // holds the path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        extraRoot_ = pattern;
        engine::AppPaths::SetContentDirs(
            {EnvDir("GAME_SOURCE_DIR") + "/content", EnvDir("GAME_BINARY_DIR") + "/content", extraRoot_});
        // Cleared after the roots are set, so nothing cached from another test's folders can
        // answer.
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
        engine::UISystem::Install();
        engine::UISystem::SetScreenSize(540, 960);
        DialogComponents::RegisterAll();
        // The players capture the fixture; TearDown takes them out again so no call reaches a
        // destroyed test.
        BaseButton::SetSoundPlayer([this](const std::string& path) { sounds.push_back(path); });
        DialogManager::SetSoundPlayer([this](const std::string& path) { sounds.push_back(path); });
        GameServices::Reset();
        // Made last, since fitting the canvas needs the UI system and the screen size.
        canvas = MakeDialogCanvas();
    }
    void TearDown() override {
        engine::Engine::Reset();
        BaseButton::SetSoundPlayer(nullptr);
        DialogManager::SetSoundPlayer(nullptr);
        GameServices::Reset();
        engine::AppPaths::Reset();
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
        // With an error code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(extraRoot_, ec);
    }

    static engine::GameObject* MakeDialogCanvas() {
        engine::GameObject* object = engine::GameObject::Create("DialogCanvas");
        object->SetTag(DialogManager::DialogCanvasTag);
        object->AddComponent<engine::RectTransform>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // Zero matches the width alone: 540 / 1080 gives a scale of 0.5. The height would give the
        // same, 960 / 1920.
        scaler->SetMatchWidthOrHeight(0.0f);
        auto* c = object->AddComponent<engine::Canvas>();
        c->SetSortingLayerName("Default");
        engine::UISystem::FitRootCanvas(*c);
        return object;
    }

    // A definition file of the test's own ("infos/" + name), loaded after the built-in ones.
    void WriteInfos(const std::string& name, const std::string& json) {
        // An output stream does not create folders, so this one must exist first.
        std::filesystem::create_directories(std::filesystem::path(extraRoot_) / "infos");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a dialog reads it.
        std::ofstream(std::filesystem::path(extraRoot_) / "infos" / (name + ".json")) << json;
    }

    static void Step(float seconds, float dt = 0.02f) {
        // The small margin absorbs rounding in the running sum: 0.3 seconds at 0.02 makes 15
        // frames, not 16. A time that is no multiple of the frame is rounded up.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            engine::Engine::Step(dt);
        }
    }

    static CustomDialogManager* Open(Dialog::Name name) {
        return DialogManager::Instance()->CreateDialog(name);
    }

    engine::GameObject* canvas = nullptr;
    // Sounds of buttons and of dialogs share one list, in the order they were asked for.
    std::vector<std::string> sounds;
    std::string extraRoot_;
};

} // namespace game::test
