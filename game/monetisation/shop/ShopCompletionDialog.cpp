#include "game/monetisation/shop/ShopCompletionDialog.h"

#include "game/monetisation/shop/ShopCardRules.h"

#include "game/framework/CustomDialogManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/gameplay/PlayerManager.h"

#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/NumberFormat.h"

namespace game {
namespace {

// Text i of the dialog := its own format with value.
template <class T> void FormatText(CustomDialogManager& dialog, int index, const T& value) {
    if (engine::Text* text = dialog.GetText(index)) {
        text->SetText(engine::Format(text->GetText(), value));
    }
}

std::string Count(int n) {
    return engine::NumberFormat::Format(static_cast<std::int64_t>(n), "#,0");
}

CustomDialogManager* Open(Dialog::Name name) {
    CustomDialogManager* dialog = DialogManager::Instance()->CreateDialog(name);
    if (dialog) {
        // The centre button closes the dialog by itself.
        dialog->AddAction([] {}, nullptr, nullptr, nullptr);
    }
    return dialog;
}

} // namespace

CustomDialogManager* ShopCompletionDialog::Consumables(const std::string& rowTitle, int before, int after) {
    CustomDialogManager* dialog = Open(Dialog::Name::ShopPurchasedConsumables);
    if (dialog) {
        FormatText(*dialog, 0, rowTitle);
        FormatText(*dialog, 1, Count(before));
        FormatText(*dialog, 2, Count(after));
    }
    return dialog;
}

CustomDialogManager* ShopCompletionDialog::HeartLimitUp() {
    const ShopCardRules::HeartLimitDialog numbers = ShopCardRules::HeartLimitCompletion();
    CustomDialogManager* dialog = Open(Dialog::Name::ShopPurchasedHeartLimitUp);
    if (dialog) {
        FormatText(*dialog, 1, numbers.before);
        FormatText(*dialog, 2, numbers.after);
        FormatText(*dialog, 3, numbers.left);
    }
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

} // namespace game
