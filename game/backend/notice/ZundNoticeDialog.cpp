/*
 * Shows the notice page in a web view laid over an area of the dialog and hides it when the dialog
 * goes. Start marks the notices as read, hooks the close button and then looks for the area, first
 * the bound one and then the tagged one. Without an area it logs an error and the dialog stays
 * open with no page.
 */
#include "game/backend/notice/ZundNoticeDialog.h"

#include "game/backend/ZundManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/Common.h"
#include "game/framework/DialogManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace game {

void ZundNoticeDialog::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_btnClose", _btnClose);
    binder.Bind("_rectTransform", _rectTransform);
}

void ZundNoticeDialog::Start() {
    AudioManager::Instance()->PlaySEOneShot(kSound, nullptr, false);
    ZundManager::SetLastTimeReadNotice();
    // Hooked before the area is looked for, so the dialog can still be closed when Start returns
    // early below.
    if (_btnClose) {
        _btnClose->OnClick().AddListener(*this, [this] { Close(); });
    }
    engine::RectTransform* area = _rectTransform.Get();
    if (!area) {
        engine::GameObject* tagged = engine::GameObject::FindWithTag(kWebViewTag);
        area = tagged ? engine::RectTransform::Of(tagged) : nullptr;
    }
    if (!area) {
        engine::Log::Error(std::string("notice dialog: no area tagged ") + kWebViewTag);
        return;
    }
    ZundManager::Instance()->ShowNoticeWebView(*area);
}

void ZundNoticeDialog::Close() {
    AudioManager::Instance()->PlaySEOneShot(kSound, nullptr, false);
    // OnDestroy hides the page again after this Close, so hiding has to tolerate a second call.
    ZundManager::Instance()->HideNoticeWebView();
    engine::Destroy(GetGameObject());
}

void ZundNoticeDialog::OnDestroy() {
    // At shutdown the client may be gone before the dialog, so its existence is tested before it
    // is used.
    if (ZundManager::Exists()) {
        ZundManager::Instance()->HideNoticeWebView();
    }
}

ZundNoticeDialog* ZundNoticeDialogCreator::CreateDialog(engine::GameObject* parent) {
    if (!parent) {
        // When no canvas is found either, parent stays null and the template is instantiated
        // without one.
        engine::Canvas* canvas = Common::GetActiveSceneCanvas(DialogManager::DialogCanvasTag);
        parent = canvas ? canvas->GetGameObject() : nullptr;
    }
    engine::GameObject* dialog = engine::Templates::Instantiate(ZundNoticeDialog::kTemplate, parent);
    if (!dialog) {
        engine::Log::Error(std::string("notice dialog cannot be made: ") + ZundNoticeDialog::kTemplate);
        return nullptr;
    }
    return dialog->GetComponent<ZundNoticeDialog>();
}

} // namespace game
