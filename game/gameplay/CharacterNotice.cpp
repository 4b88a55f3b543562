/*
 * Turns a notice's data into an open dialog: the dialog is created by its name, its pictures are
 * replaced or rearranged, and its button is wired up last. The success and failure paths both hand
 * control on through next, so a chain of notices goes on even when one dialog cannot be created.
 */
#include "game/gameplay/CharacterNotice.h"

#include "game/framework/CustomDialogManager.h"
#include "game/framework/Utility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace game {

namespace {

// Only x changes; y stays as the dialog was laid out. An image without a RectTransform is left
// where it is.
void CentreHorizontally(engine::Image& image) {
    if (auto* rect = image.GetGameObject()->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, rect->AnchoredPosition().y});
    }
}

void SetPictures(CustomDialogManager& dialog, const CharacterNotice& notice) {
    engine::Image* first = dialog.GetImage(0);
    engine::Image* second = dialog.GetImage(1);
    if (first && !notice.firstPicture.empty()) {
        Utility::SetImage(*first, notice.firstPicture, notice.atlas);
    }
    if (second && !notice.secondPicture.empty()) {
        Utility::SetImage(*second, notice.secondPicture, notice.atlas);
    }
    if (notice.single) {
        if (first) {
            CentreHorizontally(*first);
        }
        if (second) {
            second->GetGameObject()->SetActive(false);
        }
    }
}

} // namespace

void CharacterNotice::Open(const CharacterNotice& notice, std::function<void()> next) {
    CustomDialogManager* dialog = DialogManager::Instance()->CreateDialog(notice.dialog);
    if (!dialog) {
        engine::Log::Warning("notice dialog " + EnumToName(notice.dialog) + " cannot be opened; skipped");
        if (next) {
            next();
        }
        return;
    }
    SetPictures(*dialog, notice);
    // The button action runs after this function has returned, so it holds a handle and tests it
    // at the press instead of keeping the raw pointer. With an empty handle the press does
    // nothing, and next does not run.
    engine::Handle<CustomDialogManager> self(dialog);
    dialog->AddAction(
        [self, next] {
            if (self) {
                self->HideDialog(next);
            }
        },
        nullptr, nullptr, nullptr);
}

} // namespace game
