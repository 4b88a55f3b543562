/*
 * Turns a gallery tile into a tappable picture that switches to the character's illustration once
 * the caller reports it unlocked.
 */
#include "game/gameplay/friends/IllustContent.h"

#include "game/framework/Utility.h"
#include "game/gameplay/CharacterManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void IllustContent::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_btnIllust", _btnIllust);
    binder.Bind("_imgIllust", _imgIllust);
}

void IllustContent::OnTapIllust(std::function<void()> action) {
    if (_btnIllust && action) {
        _btnIllust->OnClick().AddListener(*this, std::move(action));
    }
}

void IllustContent::UnLockAfterStory(bool unLock, int charaNum) {
    // A false flag leaves the current picture untouched; nothing here puts a lock picture back.
    if (unLock && _imgIllust) {
        Utility::SetImage(*_imgIllust, CharacterManager::kIllustPicture + std::to_string(charaNum),
                          CharacterManager::kIllustAtlas);
    }
}

} // namespace game
