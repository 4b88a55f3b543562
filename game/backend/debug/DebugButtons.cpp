/*
 * Wires the debug panel's buttons to their actions. Start attaches a click handler to each button
 * and then puts the panel in its closed state. From there Toggle flips open_ and shows or hides
 * the button group, while the other handlers end in DebugTools, a dialog creator or DialogManager.
 * The two buttons that flip a stored state take their new label from the string their tool
 * returns, so the text follows that state and not a copy kept here.
 */
#include "game/backend/debug/DebugButtons.h"

#include "game/backend/debug/DebugTools.h"
#include "game/backend/debug/ZundDialogListDialog.h"
#include "game/backend/debug/ZundUserDataDialog.h"
#include "game/backend/transfer/InheritanceDialog.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/framework/SceneNames.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// An empty handle is skipped, so a template without one of the buttons still gets the rest wired.
void OnClick(const engine::Handle<engine::Button>& button, engine::Component& owner,
             std::function<void()> action) {
    if (button) {
        button->OnClick().AddListener(owner, std::move(action));
    }
}

// The button or the text below it may be missing; either way the call does nothing.
void SetLabel(const engine::Handle<engine::Button>& button, const std::string& text) {
    if (!button) {
        return;
    }
    if (auto* label = button->GetGameObject()->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(text);
    }
}

void OpenBuiltDialog(Dialog::Name name) {
    DialogManager::Instance()->CreateDialog(name);
}

} // namespace

void DebugButtons::BindFields(engine::FieldBinder& b) {
    b.Bind("_btnOpen", _btnOpen);
    b.Bind("_buttons", _buttons);
    b.Bind("_btnInheritance", _btnInheritance);
    b.Bind("_btnTestDataReset", _btnTestDataReset);
    b.Bind("_btnTestPlayDataReset", _btnTestPlayDataReset);
    b.Bind("_btnUserDataInfo", _btnUserDataInfo);
    b.Bind("_btnDialogList", _btnDialogList);
    b.Bind("_btnPurchaseOnlyOnceReset", _btnPurchaseOnlyOnceReset);
    b.Bind("_btnTimeSaleStart", _btnTimeSaleStart);
    b.Bind("_btnTimeSaleNotification", _btnTimeSaleNotification);
    b.Bind("_btnRegularNotification", _btnRegularNotification);
    b.Bind("_btnNuvanuvaUpdate", _btnNuvanuvaUpdate);
    b.Bind("_btnDateChange", _btnDateChange);
    b.Bind("_btnMobileNotification", _btnMobileNotification);
    b.Bind("_btnTutorialFlag", _btnTutorialFlag);
}

void DebugButtons::Start() {
    OnClick(_btnOpen, *this, [this] { Toggle(); });
    // Both resets share one path: true also wipes the device preferences, false leaves them.
    OnClick(_btnTestDataReset, *this, [this] { Reset(true); });
    OnClick(_btnTestPlayDataReset, *this, [this] { Reset(false); });
    OnClick(_btnInheritance, *this, [] { InheritanceDialogCreator::CreateDialog(nullptr); });
    OnClick(_btnUserDataInfo, *this, [] { ZundUserDataDialogCreator::CreateDialog(); });
    OnClick(_btnDialogList, *this, [] { ZundDialogListDialogCreator::CreateDialog(); });
    OnClick(_btnPurchaseOnlyOnceReset, *this, [] { DebugTools::PurchaseOnlyOnceReset(); });
    OnClick(_btnTimeSaleStart, *this, [this] { SetLabel(_btnTimeSaleStart, DebugTools::ToggleTimeSale()); });
    OnClick(_btnTimeSaleNotification, *this, [] { DebugTools::TimeSaleNotification(); });
    OnClick(_btnRegularNotification, *this, [] { DebugTools::RegularNotification(); });
    OnClick(_btnMobileNotification, *this, [] { DebugTools::MobileNotification(); });
    OnClick(_btnNuvanuvaUpdate, *this, [] { OpenBuiltDialog(Dialog::Name::DebugNuvanuvaJsonUpdate); });
    OnClick(_btnDateChange, *this, [] { OpenBuiltDialog(Dialog::Name::DebugDateChange); });
    OnClick(_btnTutorialFlag, *this,
            [this] { SetLabel(_btnTutorialFlag, DebugTools::ToggleTutorialFlag()); });
    // A sale may be running or the tutorial finished before the panel starts, so both labels are
    // read from the current state and not left to the template's text.
    SetLabel(_btnTimeSaleStart, DebugTools::TimeSaleLabel());
    SetLabel(_btnTutorialFlag, DebugTools::TutorialLabel());
    if (_buttons) {
        // Matches open_, which starts false. A group left visible here would stay visible on the
        // first Toggle, while the label changes to "Close".
        _buttons->SetActive(false);
    }
}

void DebugButtons::Toggle() {
    // open_ decides both the label and the visibility: the first call gives "Close" and a shown
    // group, the second "DEBUG" and a hidden one.
    open_ = !open_;
    SetLabel(_btnOpen, open_ ? "Close" : "DEBUG");
    if (_buttons) {
        _buttons->SetActive(open_);
    }
}

void DebugButtons::Reset(bool deletePreferences) {
    DebugTools::TestDataReset(deletePreferences);
    // Loaded after the wipe, so the title scene starts on the emptied data.
    engine::SceneManager::LoadSceneAsync(SceneNames::Title);
}

} // namespace game
