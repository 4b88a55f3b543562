/*
 * Ties the row's handles to the template's fields by name, then lets the list attach a tap action.
 * Binding has to come first, because OnTapTalkBtn drops the action when the button handle is
 * empty.
 */
#include "game/gameplay/talklist/TalkContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void TalkContent::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_btnTalk", _btnTalk);
    binder.Bind("_objBatch", _objBatch);
    binder.Bind("_rawImgIcon", _rawImgIcon);
    binder.Bind("_txtCharaName", _txtCharaName);
    binder.Bind("_txtLatestTime", _txtLatestTime);
    binder.Bind("_txtMessage", _txtMessage);
}

void TalkContent::OnTapTalkBtn(std::function<void()> action) {
    if (_btnTalk && action) {
        _btnTalk->OnClick().AddListener(*this, std::move(action));
    }
}

} // namespace game
