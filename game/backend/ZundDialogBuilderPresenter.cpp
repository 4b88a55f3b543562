/*
 * Shows the backend client's dialogs and busy overlay with the game's own UI. A dialog is created
 * from its number on the dialog canvas, then given its name, texts, buttons and actions from the
 * view; that name is how it is later found and closed. The overlay is a single object held by a
 * handle, with one tween for its background and one for its pulsing image. Hiding it lets go of
 * the handle first and then fades the object out on its own.
 */
#include "game/backend/ZundDialogBuilderPresenter.h"

#include "game/backend/ZundManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/Common.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

#include <memory>
#include <vector>

namespace game {
namespace {

constexpr engine::Color kOverlayClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr engine::Color kOverlayShown{0.47f, 0.47f, 0.47f, 0.66f};
// The same grey as the shown colour, so fading out changes only the alpha.
constexpr engine::Color kOverlayGone{0.47f, 0.47f, 0.47f, 0.0f};
constexpr float kOverlayInSeconds = 0.5f;
constexpr float kOverlayOutSeconds = 0.25f;
constexpr float kPulseAlpha = 0.6f;
constexpr float kPulseSeconds = 0.8f;

engine::GameObject* CanvasObject(const char* name) {
    engine::Canvas* canvas = Common::GetActiveSceneCanvas(name);
    return canvas ? canvas->GetGameObject() : nullptr;
}

template <class T> T* PartOf(engine::GameObject* root, const char* path) {
    engine::GameObject* part = root ? root->Find(path) : nullptr;
    return part ? part->GetComponent<T>() : nullptr;
}

// The overlay runs on unscaled time: a paused game must not keep it up.
engine::Tween OverlayColor(engine::Image* image, engine::Color to, float seconds) {
    return engine::TweenColor(image, to, seconds).SetUpdate(true);
}

// It loops without end, so it has to be killed when the overlay is hidden.
engine::Tween Pulse(engine::Image* image) {
    return engine::TweenAlpha(image, kPulseAlpha, kPulseSeconds)
        .SetEase(engine::Ease::InOutBack)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

// The dialog's first button, the one the client calls "yes".
BaseButton* FirstButton(const CustomDialogManager& dialog) {
    engine::GameObject* buttons = dialog.Buttons();
    if (!buttons) {
        return nullptr;
    }
    for (engine::GameObject* child : buttons->Children()) {
        if (!child->IsDestroying()) {
            // The search ends at the first child that is not being destroyed, even if that child
            // has no BaseButton; the result is then null.
            return child->GetComponent<BaseButton>();
        }
    }
    return nullptr;
}

// The message is set before the arguments are filled in, because the text now on the dialog serves
// as the format: "Got {0}" with "5" becomes "Got 5". With an empty message the dialog's existing
// text is the format. Without arguments nothing is formatted, so braces in the text stay as they
// are.
void FillMessage(CustomDialogManager& dialog, const ZundDialogView& view) {
    engine::Text* message = dialog.GetText(0);
    if (!message) {
        if (!view.message.empty() || !view.messageArgs.empty()) {
            engine::Log::Warning("dialog " + std::to_string(view.dialogNo) + " has no first text to fill");
        }
        return;
    }
    if (!view.message.empty()) {
        message->SetText(view.message);
    }
    if (!view.messageArgs.empty()) {
        const std::vector<engine::FormatArg> args(view.messageArgs.begin(), view.messageArgs.end());
        message->SetText(engine::FormatArgs(message->GetText(), args));
    }
}

// The view decides in every case whether the button is shown, but an empty label or a missing
// action leaves what the dialog already has.
void SetYesButton(CustomDialogManager& dialog, const ZundDialogView& view) {
    BaseButton* yes = FirstButton(dialog);
    if (!yes) {
        return;
    }
    yes->GetGameObject()->SetActive(view.showYes);
    if (!view.yesLabel.empty()) {
        if (engine::Text* label = PartOf<engine::Text>(yes->GetGameObject(), "Wrapper/Text")) {
            label->SetText(view.yesLabel);
        }
    }
    if (view.onYes) {
        yes->OnClick(view.onYes, ZundDialogBuilderPresenter::kTapSpanMilliSec);
    }
}

void SetCloseButton(CustomDialogManager& dialog, const ZundDialogView& view) {
    BaseButton* close = dialog.BtnClose();
    if (!close) {
        return;
    }
    // Only the error dialog can have its close button hidden by the view. For the others showClose
    // can turn the button on, but false leaves it as the dialog was built.
    if (view.dialogNo == ZundDialogBuilderPresenter::kZundError) {
        // The error dialog decides by its state; its second text is for debugging only.
        close->GetGameObject()->SetActive(view.showClose);
        if (engine::Text* debug = dialog.GetText(1)) {
            debug->GetGameObject()->SetActive(false);
        }
    } else if (view.showClose) {
        close->GetGameObject()->SetActive(true);
    }
}

} // namespace

bool ZundDialogBuilderPresenter::HasCanvas(const std::string& canvasName) const {
    return Common::GetActiveSceneCanvas(canvasName) != nullptr;
}

// Dialogs that are closing or being destroyed are passed over, so one on its way out does not
// count as open and cannot hide a newer one of the same name.
CustomDialogManager* ZundDialogBuilderPresenter::FindDialog(const std::string& objectName) const {
    engine::GameObject* canvas = CanvasObject(kDialogCanvas);
    if (!canvas) {
        return nullptr;
    }
    for (engine::GameObject* child : canvas->Children()) {
        if (child->Name() != objectName || child->IsDestroying()) {
            continue;
        }
        auto* dialog = child->GetComponent<CustomDialogManager>();
        if (dialog && !dialog->IsClosing()) {
            return dialog;
        }
    }
    return nullptr;
}

bool ZundDialogBuilderPresenter::IsDialogOpen(const std::string& objectName) const {
    return FindDialog(objectName) != nullptr;
}

void ZundDialogBuilderPresenter::OpenDialog(const ZundDialogView& view) {
    // Built before the checks because both warnings use it to say which dialog was not shown.
    const std::string what = "dialog " + std::to_string(view.dialogNo) + " " + view.objectName;
    engine::GameObject* canvas = CanvasObject(kDialogCanvas);
    if (!canvas) {
        engine::Log::Warning("no dialog canvas: " + what + " not shown");
        return;
    }
    CustomDialogManager* dialog =
        DialogManager::Instance()->CreateDialog(static_cast<Dialog::Name>(view.dialogNo), canvas);
    if (!dialog) {
        engine::Log::Warning("no definition: " + what + " not shown");
        return;
    }
    if (!view.objectName.empty()) {
        // IsDialogOpen and CloseDialog search by this name; with an empty one the dialog keeps the
        // name it was created with.
        dialog->GetGameObject()->SetName(view.objectName);
    }
    if (!view.title.empty() && dialog->TxtTitle()) {
        dialog->TxtTitle()->SetText(view.title);
    }
    FillMessage(*dialog, view);
    SetYesButton(*dialog, view);
    SetCloseButton(*dialog, view);
    dialog->AddAction(nullptr, view.onLeft, view.onRight, view.onClose);
}

void ZundDialogBuilderPresenter::CloseDialog(const std::string& objectName) {
    if (CustomDialogManager* dialog = FindDialog(objectName)) {
        dialog->HideDialog();
    }
}

void ZundDialogBuilderPresenter::ShowBusyOverlay(bool dataSaving) {
    // An overlay that is already up is kept, and only its data-saving text follows the new call;
    // its tweens run on without a restart.
    if (engine::GameObject* shown = overlay_.Get()) {
        if (engine::GameObject* text = shown->Find("TxtDataSaving")) {
            text->SetActive(dataSaving);
        }
        return;
    }
    engine::GameObject* canvas = CanvasObject(kUiCanvas);
    if (!canvas) {
        engine::Log::Warning("no UI canvas: busy overlay not shown");
        return;
    }
    // Under the canvas's first child (its full-screen area) when there is one.
    engine::GameObject* parent = canvas;
    if (canvas->ChildCount() > 0) {
        engine::GameObject* first = canvas->GetChild(0);
        // Under an inactive parent the overlay would not be seen, so the canvas itself is used
        // then.
        if (first->ActiveInHierarchy() && !first->IsDestroying()) {
            parent = first;
        }
    }
    engine::GameObject* overlay = engine::Templates::Instantiate(kOverlayTemplate, parent);
    if (!overlay) {
        return;
    }
    overlay_ = overlay;
    overlay->GetTransform().SetLocalScale(engine::Vector2::One());
    if (auto* bg = PartOf<engine::Image>(overlay, "ImgBg")) {
        // Starts fully transparent, so the tween brings the background in over half a second.
        bg->SetColor(kOverlayClear);
        bgTween_ = OverlayColor(bg, kOverlayShown, kOverlayInSeconds);
    }
    if (auto* busy = PartOf<engine::Image>(overlay, "ImgConnecting")) {
        pulseTween_ = Pulse(busy);
    }
    if (engine::GameObject* text = overlay->Find("TxtDataSaving")) {
        text->SetActive(dataSaving);
    }
}

void ZundDialogBuilderPresenter::StopOverlayTweens() {
    bgTween_.Kill();
    pulseTween_.Kill();
}

void ZundDialogBuilderPresenter::HideBusyOverlay() {
    engine::GameObject* overlay = overlay_.Get();
    // Cleared before the fade, so a call to ShowBusyOverlay during those 0.25 seconds builds a new
    // overlay and does not take up the one that is leaving.
    overlay_ = nullptr;
    // If the overlay is hidden within its first half second, the fade-in is still running and
    // would compete with the fade-out for the same colour.
    StopOverlayTweens();
    if (!overlay) {
        return;
    }
    auto* bg = PartOf<engine::Image>(overlay, "ImgBg");
    // Without a background there is nothing to fade, and so no completion to wait for.
    if (!bg) {
        engine::Destroy(overlay);
        return;
    }
    // The overlay may be destroyed in some other way before the fade ends, so the callback holds a
    // handle and checks it. The fade is not kept in bgTween_, so StopOverlayTweens does not cut it
    // off before it destroys the object.
    engine::Handle<engine::GameObject> fading(overlay);
    OverlayColor(bg, kOverlayGone, kOverlayOutSeconds).OnComplete([fading] {
        if (fading) {
            engine::Destroy(fading.Get());
        }
    });
}

// The client takes ownership of the presenter.
void InstallBackendPresenter() {
    DialogComponents::RegisterAll();
    ZundManager::Instance()->SetPresenter(std::make_unique<ZundDialogBuilderPresenter>());
}

} // namespace game
