/*
 * Opens the bad end warning, records it as browsed and turns its two pages inside the one dialog.
 * Show wires the buttons and draws page 1, and the button callbacks then call ShowPage to redraw
 * the same dialog.
 */
#include "game/gameplay/BadEndAlertDialog.h"

#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Constant.h"
#include "game/framework/CustomDialogManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

namespace {

void SetInteractable(CustomDialogManager& dialog, const char* position, bool interactable) {
    if (BaseButton* button = dialog.GetButton(position)) {
        if (engine::Button* target = button->GetButton()) {
            target->SetInteractable(interactable);
        }
    }
}

} // namespace

CustomDialogManager* BadEndAlertDialog::Show() {
    CustomDialogManager* dialog = DialogManager::Instance()->CreateDialog(Dialog::Name::BadEndAlert);
    if (!dialog) {
        return nullptr;
    }
    CommonManager::SaveDialogBrowsed(EnumToName(Dialog::Name::BadEndAlert), nullptr, true);
    // The dialog can be gone when a button callback runs, so the callbacks capture a handle and
    // test it rather than keep the raw pointer.
    engine::Handle<CustomDialogManager> self(dialog);
    dialog->AddAction(
        nullptr,
        [self] {
            if (self) {
                ShowPage(*self.Get(), 1);
            }
        },
        [self] {
            if (self) {
                ShowPage(*self.Get(), 2);
            }
        },
        [self] {
            if (self) {
                self->HideDialog();
            }
        });
    ShowPage(*dialog, 1);
    return dialog;
}

void BadEndAlertDialog::ShowPage(CustomDialogManager& dialog, int page) {
    // Any number other than 2 is drawn as page 1, which keeps the index within the two texts.
    const bool second = page == 2;
    const std::size_t index = second ? 1 : 0;
    if (engine::Text* title = dialog.TxtTitle()) {
        title->SetText(std::string(Constant::BadEndAlertTitle[index]));
    }
    if (engine::Text* text = dialog.GetText(0)) {
        text->SetText(std::string(Constant::BadEndAlertContents[index]));
        // Only the height differs between the pages; x is read back so the layout's own value
        // survives.
        engine::Transform& transform = text->GetGameObject()->GetTransform();
        transform.SetLocalPosition({transform.LocalPosition().x, second ? kPageTwoTextY : kPageOneTextY});
    }
    if (engine::Image* image = dialog.GetImage(0)) {
        image->GetGameObject()->SetActive(second);
        if (second) {
            image->SetNativeSize();
        }
    }
    // Page 1 leaves the close button alone, so once page 2 has shown it, it stays when the player
    // turns back.
    if (second && dialog.BtnClose()) {
        dialog.BtnClose()->GetGameObject()->SetActive(true);
    }
    SetInteractable(dialog, "LeftInDialog", second);
    SetInteractable(dialog, "RightInDialog", !second);
}

} // namespace game
