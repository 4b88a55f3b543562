/*
 * Builds a tester's browser that lists the dialogs by number and opens the one tapped. The creator
 * checks the debug gate and instantiates the template; Start then adds a row for each number
 * DebugTools returns, and a tap on a row asks DialogManager for that dialog. Field binding has to
 * come before Start, because the rows need the template name and the list object it fills in.
 */
#include "game/backend/debug/ZundDialogListDialog.h"

#include "game/backend/debug/DebugTools.h"
#include "game/framework/Common.h"
#include "game/framework/CommonManager.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/framework/EnumNames.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {

namespace {

// A missing child, or one without a Text, is skipped, so a row template lacking a label still
// gives a working button.
void SetChildText(engine::GameObject* row, const char* path, const std::string& text) {
    engine::GameObject* child = row->Find(path);
    if (auto* label = child ? child->GetComponent<engine::Text>() : nullptr) {
        label->SetText(text);
    }
}

// Dialogs whose own controller binds their centre button.
bool HasOwnCentre(int n) {
    return n == static_cast<int>(Dialog::Name::DebugNuvanuvaJsonUpdate) ||
           n == static_cast<int>(Dialog::Name::DebugDateChange);
}

} // namespace

void ZundDialogListDialog::BindFields(engine::FieldBinder& b) {
    b.Bind("_btnClose", _btnClose);
    b.Bind("_dialogs", _dialogs);
    b.Value("_templateButton", _templateButton);
}

void ZundDialogListDialog::Start() {
    if (_btnClose) {
        _btnClose->OnClick().AddListener(*this, [this] { engine::Destroy(GetGameObject()); });
    }
    for (int n : DebugTools::DialogNumbers()) {
        AddRow(n);
    }
}

void ZundDialogListDialog::AddRow(int n) {
    engine::GameObject* row = engine::Templates::Instantiate(_templateButton, _dialogs.Get());
    // A failed row ends only this call: the loop in Start goes on and logs an error for each
    // further number.
    if (!row) {
        engine::Log::Error("dialog browser: no row template " + _templateButton);
        return;
    }
    row->SetName("Dialog" + std::to_string(n));
    SetChildText(row, "Wrapper/Text", std::to_string(n));
    SetChildText(row, "Wrapper/Remark", EnumToName(static_cast<Dialog::Name>(n)));
    if (auto* button = row->GetComponent<engine::Button>()) {
        // The number is captured by value, so each row keeps its own after the loop has moved on.
        button->OnClick().AddListener(*this, [n] { OpenDialog(n); });
    }
}

void ZundDialogListDialog::OpenDialog(int n) {
    CustomDialogManager* dialog = DialogManager::Instance()->CreateDialog(static_cast<Dialog::Name>(n));
    if (!dialog) {
        engine::Log::Warning("dialog browser: dialog " + std::to_string(n) + " cannot be made");
        return;
    }
    // Returning here keeps the generic closing actions below off dialogs that wire their own
    // centre button.
    if (HasOwnCentre(n)) {
        return;
    }
    // A browsed dialog has no opener to act on its buttons: each one closes it.
    dialog->CloseOnEveryButton();
    // The action may run after the dialog is gone, so it tests a handle instead of keeping the raw
    // pointer.
    engine::Handle<CustomDialogManager> handle(dialog);
    dialog->AddAction(
        [handle] {
            if (handle) {
                handle->HideDialog();
            }
        },
        nullptr, nullptr, nullptr);
}

ZundDialogListDialog* ZundDialogListDialogCreator::CreateDialog(engine::GameObject* parent) {
    if (!CommonManager::IsDebugBuild()) {
        engine::Log::Warning("the dialog browser is a debug tool; the gate is shut");
        return nullptr;
    }
    // Without a parent the active scene's dialog canvas is used; if there is none, parent stays
    // null and is passed on as it is.
    if (!parent) {
        if (engine::Canvas* canvas = Common::GetActiveSceneCanvas(DialogManager::DialogCanvasTag)) {
            parent = canvas->GetGameObject();
        }
    }
    engine::GameObject* object = engine::Templates::Instantiate(ZundDialogListDialog::kTemplate, parent);
    return object ? object->GetComponent<ZundDialogListDialog>() : nullptr;
}

} // namespace game
