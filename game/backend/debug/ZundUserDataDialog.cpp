/*
 * Shows the user data as one text block and fills two containers with test-gift buttons, one for
 * point kinds and one for items. The creator checks the debug gate before anything is
 * instantiated, and Start then fills the view once. The text is a snapshot: adding a gift through
 * a button does not refresh it.
 */
#include "game/backend/debug/ZundUserDataDialog.h"

#include "game/backend/ZundManager.h"
#include "game/backend/debug/DebugTools.h"
#include "game/backend/debug/ZundUserDataAddButton.h"
#include "game/framework/Common.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DialogManager.h"
#include "game/framework/SaveManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {

void ZundUserDataDialog::BindFields(engine::FieldBinder& b) {
    b.Bind("_txtUserInfo", _txtUserInfo);
    b.Bind("_btnClose", _btnClose);
    b.Bind("_pointAdds", _pointAdds);
    b.Bind("_itemAdds", _itemAdds);
}

void ZundUserDataDialog::Start() {
    if (_btnClose) {
        _btnClose->OnClick().AddListener(*this, [this] { Close(); });
    }
    if (_txtUserInfo) {
        _txtUserInfo->SetText(DebugTools::UserDataText());
        if (auto* rect = _txtUserInfo->GetGameObject()->GetComponent<engine::RectTransform>()) {
            // The text must be set first, because its preferred height depends on it; the width
            // stays as the template has it.
            rect->SetSizeDelta({rect->SizeDelta().x, _txtUserInfo->PreferredHeight()});
        }
    }
    const std::size_t points = ZundManager::Instance()->PointCatalogue().size();
    for (std::size_t i = 0; i < points; ++i) {
        // The loop index is itself the point number the button expects, and the item argument 0
        // goes unused here.
        ZundUserDataAddButtonCreator::CreatButton(static_cast<int>(i), 0, _pointAdds.Get());
    }
    for (int item : {CommonManager::kItemCandy, CommonManager::kItemHintGlasses}) {
        // With -1 as the point number the button takes the item number instead.
        ZundUserDataAddButtonCreator::CreatButton(-1, item, _itemAdds.Get());
    }
}

void ZundUserDataDialog::Close() {
    // The save is requested before the view is destroyed, so closing also writes the player file.
    SaveManager::Instance().Save(SaveKey::SaveFileName::player);
    engine::Destroy(GetGameObject());
}

ZundUserDataDialog* ZundUserDataDialogCreator::CreateDialog(engine::GameObject* parent) {
    if (!CommonManager::IsDebugBuild()) {
        engine::Log::Warning("the user-data view is a debug tool; the gate is shut");
        return nullptr;
    }
    if (!parent) {
        // With no such canvas the parent stays null, and the template is instantiated without one.
        if (engine::Canvas* canvas = Common::GetActiveSceneCanvas(DialogManager::DialogCanvasTag)) {
            parent = canvas->GetGameObject();
        }
    }
    engine::GameObject* object = engine::Templates::Instantiate(ZundUserDataDialog::kTemplate, parent);
    return object ? object->GetComponent<ZundUserDataDialog>() : nullptr;
}

} // namespace game
