/*
 * Opens the dialogs that follow a purchase and fills in their texts. The public methods go through
 * Open, which creates the dialog and gives it a closing action; FormatText then puts values into
 * the formats already present in the dialog's texts. The heart numbers come from
 * ShopCardRules::HeartLimitCompletion, which reads the state after the grant, so the heart dialogs
 * must be opened once the upgrade is recorded. The methods return null when no dialog was created.
 */
#include "game/monetisation/shop/ShopCompletionDialog.h"

#include "game/monetisation/shop/HeartLimitUpPurchasedImage.h"
#include "game/monetisation/shop/ShopCardRules.h"
#include "game/monetisation/shop/ShopCardView.h"

#include "game/framework/CustomDialogManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/gameplay/PlayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/NumberFormat.h"

namespace game {
namespace {

// Text i of the dialog := its own format with value.
template <class T> void FormatText(CustomDialogManager& dialog, int index, const T& value) {
    // The widget's text is both the format and the place of the result: "x{0}" with 5 becomes
    // "x5". A second call on the same text would find no placeholder left, so fill a text once per
    // dialog.
    if (engine::Text* text = dialog.GetText(index)) {
        text->SetText(engine::Format(text->GetText(), value));
    }
}

// Groups the thousands: 1200 reads 1,200 and 0 stays 0.
std::string Count(int n) {
    return engine::NumberFormat::Format(static_cast<std::int64_t>(n), "#,0");
}

CustomDialogManager* Open(Dialog::Name name) {
    CustomDialogManager* dialog = DialogManager::Instance()->CreateDialog(name);
    if (dialog) {
        // The centre button closes the dialog.
        engine::Handle<CustomDialogManager> handle(dialog);
        // The action captures a handle and tests it when run, because the dialog may be gone by
        // then.
        dialog->AddAction(
            [handle] {
                if (handle) {
                    handle->HideDialog(nullptr, false);
                }
            },
            nullptr, nullptr, nullptr);
    }
    return dialog;
}

} // namespace

CustomDialogManager* ShopCompletionDialog::Consumables(const std::string& rowTitle,
                                                       const std::string& fileName,
                                                       const std::string& description, int before,
                                                       int after) {
    CustomDialogManager* dialog = Open(Dialog::Name::ShopPurchasedConsumables);
    if (dialog) {
        if (engine::Text* title = dialog->TxtTitle()) {
            title->SetText(engine::Format(title->GetText(), rowTitle));
        }
        ShopCardView::SetPicture(dialog->GetImage(0), fileName, true);
        // Set as plain text, unlike the two counts below, so braces in a description are not taken
        // for a placeholder.
        ShopCardView::SetText(dialog->GetText(0), description);
        FormatText(*dialog, 1, Count(before));
        FormatText(*dialog, 2, Count(after));
    }
    return dialog;
}

CustomDialogManager* ShopCompletionDialog::HeartLimitUp() {
    const ShopCardRules::HeartLimitDialog numbers = ShopCardRules::HeartLimitCompletion();
    CustomDialogManager* dialog = Open(Dialog::Name::ShopPurchasedHeartLimitUp);
    if (dialog) {
        if (HeartLimitUpPurchasedImage* picture = HeartLimitUpPurchasedImage::Create(dialog->Images())) {
            if (auto* rect = picture->GetGameObject()->GetComponent<engine::RectTransform>()) {
                rect->SetAnchoredPosition({0.0f, 105.0f});
            }
        }
        // Text 0 is left as the dialog has it; the numbers start at index 1.
        FormatText(*dialog, 1, numbers.before);
        FormatText(*dialog, 2, numbers.after);
        FormatText(*dialog, 3, numbers.left);
    }
    // Stands outside the null check, so the heart count is saved even when no dialog was created.
    PlayerManager::SaveHeartCount(numbers.after);
    return dialog;
}

CustomDialogManager* ShopCompletionDialog::AdDelete() {
    return Open(Dialog::Name::ShopPurcahsedAdDelete);
}

CustomDialogManager* ShopCompletionDialog::BeginnerSet(int candyBefore, int candyAfter, int hintsBefore,
                                                       int hintsAfter) {
    CustomDialogManager* dialog = Open(Dialog::Name::ShopPurchasedBeginnerSet);
    if (dialog) {
        FormatText(*dialog, 0, Count(candyBefore));
        FormatText(*dialog, 1, Count(candyAfter));
        FormatText(*dialog, 2, Count(hintsBefore));
        FormatText(*dialog, 3, Count(hintsAfter));
    }
    return dialog;
}

CustomDialogManager* ShopCompletionDialog::TimeSaleSet(int candyBefore, int candyAfter, int hintsBefore,
                                                       int hintsAfter) {
    const ShopCardRules::HeartLimitDialog hearts = ShopCardRules::HeartLimitCompletion();
    CustomDialogManager* dialog = Open(Dialog::Name::ShopPurchasedTimeSaleSet);
    if (dialog) {
        FormatText(*dialog, 2, Count(candyBefore));
        FormatText(*dialog, 3, Count(candyAfter));
        FormatText(*dialog, 4, Count(hintsBefore));
        FormatText(*dialog, 5, Count(hintsAfter));
        // The heart pair sits in reverse, the new maximum in text 0 and the old one in text 1,
        // while the item pairs run old then new.
        FormatText(*dialog, 1, hearts.before);
        FormatText(*dialog, 0, hearts.after);
    }
    PlayerManager::SaveHeartCount(hearts.after);
    return dialog;
}

} // namespace game
