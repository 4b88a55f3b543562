/*
 * Builds the full-screen illustration from its template under the dialog canvas, sets the picture
 * for the character number and lets the close button remove it.
 */
#include "game/gameplay/friends/SpecialIllust.h"

#include "game/framework/Common.h"
#include "game/framework/Utility.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace game {

void SpecialIllust::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgIllust", _imgIllust);
    binder.Bind("_btnClose", _btnClose);
}

SpecialIllust* SpecialIllust::Create(int charaNum) {
    engine::Canvas* canvas = Common::GetActiveSceneCanvas("DialogCanvas");
    engine::GameObject* object =
        engine::Templates::Instantiate(TemplatePath, canvas ? canvas->GetGameObject() : nullptr);
    // A failed instantiation or a template without this component gives null, so callers must
    // check the result.
    SpecialIllust* illust = object ? object->GetComponent<SpecialIllust>() : nullptr;
    if (!illust) {
        return nullptr;
    }
    if (illust->_imgIllust) {
        Utility::SetImage(*illust->_imgIllust, "Sprites/Friend/birth_chara_" + std::to_string(charaNum));
    }
    if (illust->_btnClose) {
        // The whole object is destroyed on closing, not just this component.
        engine::GameObject* self = object;
        illust->_btnClose->OnClick().AddListener(*illust, [self] { engine::Destroy(self); });
    }
    return illust;
}

} // namespace game
