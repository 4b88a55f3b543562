#pragma once

#include "game/backend/ZundDialogPresenter.h"
#include "game/backend/ZundErrorDialogCreator.h"

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace game {

class CustomDialogManager;

// Shows the backend client's dialogs with the dialog builder (under the
// "DialogCanvas" canvas, found again by their object name) and its busy
// overlay from "Prefabs/ConnectingDialog" (under the "UICanvas" canvas).
class ZundDialogBuilderPresenter : public ZundDialogPresenter {
public:
    static constexpr const char* kDialogCanvas = "DialogCanvas";
    static constexpr const char* kUiCanvas = "UICanvas";
    static constexpr const char* kOverlayTemplate = "Prefabs/ConnectingDialog";
    static constexpr int kZundError = ZundErrorDialogCreator::kZundError;
    static constexpr double kTapSpanMilliSec = 100.0;

    bool HasCanvas(const std::string& canvasName) const override;
    // A dialog that is already closing no longer counts as open.
    bool IsDialogOpen(const std::string& objectName) const override;
    void OpenDialog(const ZundDialogView& view) override;
    void CloseDialog(const std::string& objectName) override;
    void ShowBusyOverlay(bool dataSaving) override;
    void HideBusyOverlay() override;

    // The open dialog of that object name; null when none (or closing).
    CustomDialogManager* FindDialog(const std::string& objectName) const;
    // The busy overlay while it is shown (null once its close has started).
    engine::GameObject* BusyOverlay() const { return overlay_.Get(); }

private:
    void StopOverlayTweens();

    engine::Handle<engine::GameObject> overlay_;
    engine::Tween bgTween_;
    engine::Tween pulseTween_;
};

// Puts the dialog builder's presenter in place of the logging one; the app
// calls it once at start-up, after the client exists or to create it.
void InstallBackendPresenter();

} // namespace game
