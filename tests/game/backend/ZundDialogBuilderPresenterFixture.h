/*
 * Builds the screen that the dialog tests run on and gives them helpers to look at it and tap it.
 * Setup starts the base backend first, then content folders, UI system and canvases, and only then
 * installs the builder presenter, which the tests reach through the client. Dialogs are looked up
 * among the children of the dialog canvas, while title returns and opened links are recorded so
 * that tests can check where a button led.
 */
#pragma once

#include "BackendFixture.h"

#include "game/backend/ZundDialogBuilderPresenter.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"

#include "platform/Services.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace game::test {

// The backend client over the loopback server, showing its dialogs with the
// dialog builder on a 540 x 960 screen: a dialog canvas and a UI canvas (with
// a full-screen first child) at 1080 x 1920, the title return counted.
class ZundDialogBuilderPresenterTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        const char* source = std::getenv("GAME_SOURCE_DIR");
        const char* binary = std::getenv("GAME_BINARY_DIR");
        // Two content folders are given, one in the source tree and one in the build tree; each
        // falls back to the working directory when its variable is unset.
        engine::AppPaths::SetContentDirs({std::string(source ? source : ".") + "/content",
                                          std::string(binary ? binary : ".") + "/content"});
        // Both caches are static, so they are emptied after the folders change; otherwise entries
        // loaded by an earlier test could be served.
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
        engine::UISystem::Install();
        engine::UISystem::SetScreenSize(540, 960);
        DialogComponents::RegisterAll();
        BaseButton::SetSoundPlayer([](const std::string&) {});
        DialogManager::SetSoundPlayer([](const std::string&) {});
        dialogCanvas = MakeCanvas("DialogCanvas", "Dialog");
        uiCanvas = MakeCanvas("UICanvas", "UI");
        safeArea = engine::GameObject::Create("SafeArea", uiCanvas);
        auto* rt = safeArea->AddComponent<engine::RectTransform>();
        // Anchors from corner to corner with no extra size stretch the object over the whole UI
        // canvas.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});

        InstallBackendPresenter();
        // The cast gives null if the client holds another kind of presenter, and the assertion
        // then ends the setup.
        builder = dynamic_cast<ZundDialogBuilderPresenter*>(&client_->Presenter());
        ASSERT_NE(builder, nullptr);
        presenter_ = nullptr; // replaced by the builder's presenter
        GameEvents::TitleBack().Subscribe(GameServices::ProgramToken(), [this] { ++titleBacks; });
        // OpenedUrls reads from these fakes, so they have to be in place before a test taps a link
        // button.
        platform::Services::InstallFakes();
    }

    void TearDown() override {
        BackendTest::TearDown();
        BaseButton::SetSoundPlayer(nullptr);
        DialogManager::SetSoundPlayer(nullptr);
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
    }

    static engine::GameObject* MakeCanvas(const char* tag, const char* layer) {
        engine::GameObject* object = engine::GameObject::Create(tag);
        object->SetTag(tag);
        object->AddComponent<engine::RectTransform>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // Both sides give the same scale, 540 / 1080 = 960 / 1920 = 0.5, so one canvas unit is
        // half a pixel.
        scaler->SetMatchWidthOrHeight(0.0f);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetSortingLayerName(layer);
        // Fitted last, once the scaler and the canvas hold their settings.
        engine::UISystem::FitRootCanvas(*canvas);
        return object;
    }

    // Children of the dialog canvas of that name that are not on their way out.
    int DialogsNamed(const std::string& name) const {
        int n = 0;
        for (engine::GameObject* child : dialogCanvas->Children()) {
            n += child->Name() == name && !child->IsDestroying() ? 1 : 0;
        }
        return n;
    }

    // A missing text becomes a visible marker, so a comparison fails with a readable value instead
    // of reading through null.
    static std::string TextOf(engine::Text* text) { return text ? text->GetText() : std::string("<none>"); }

    // Also false for a null part, so a check that something is not shown passes when it does not
    // exist at all.
    static bool Shown(const engine::Component* part) {
        return part && part->GetGameObject()->ActiveInHierarchy();
    }

    // Taps a button as the player would, after its open animation.
    void Tap(BaseButton* button) {
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetGameObject()->ActiveInHierarchy());
        button->Tap();
    }

    // Null when there is no button container, when it is empty, or when its first child carries no
    // BaseButton.
    static BaseButton* FirstButton(const CustomDialogManager& dialog) {
        engine::GameObject* buttons = dialog.Buttons();
        return buttons && buttons->ChildCount() > 0 ? buttons->GetChild(0)->GetComponent<BaseButton>()
                                                    : nullptr;
    }

    engine::GameObject* dialogCanvas = nullptr;
    engine::GameObject* uiCanvas = nullptr;
    engine::GameObject* safeArea = nullptr;
    ZundDialogBuilderPresenter* builder = nullptr;
    int titleBacks = 0;
    // The links the game opened, from the fake device services.
    static std::vector<std::string> OpenedUrls() {
        std::vector<std::string> urls;
        for (const platform::DeviceCall& call :
             platform::Services::Fakes().device->Calls(platform::DeviceCall::Kind::Link)) {
            urls.push_back(call.url);
        }
        return urls;
    }
};

} // namespace game::test
