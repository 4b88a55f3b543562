/*
 * Opens a chat photo as a dialog of its own. Create gathers the sprite and canvas, instantiates
 * the template, fills in the picture and hooks the close button, which leads to Close.
 */
#include "game/gameplay/chat/LimeImageZoom.h"

#include "game/gameplay/chat/ChatPictures.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void LimeImageZoom::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgZoom", _imgZoom);
    binder.Bind("_btnClose", _btnClose);
}

LimeImageZoom* LimeImageZoom::Create(int num) {
    std::shared_ptr<engine::Sprite> sprite = ChatPictures::Img(num);
    engine::GameObject* canvas = engine::GameObject::FindWithTag(CanvasTag);
    // Both are checked before anything is instantiated, so a failure here leaves nothing in the
    // scene.
    if (!sprite || !canvas) {
        return nullptr;
    }
    engine::GameObject* object = engine::Templates::Instantiate(TemplatePath, canvas);
    LimeImageZoom* zoom = object ? object->GetComponent<LimeImageZoom>() : nullptr;
    if (!zoom) {
        // An object without the expected component could not be closed by its button, so it is
        // removed again.
        if (object) {
            engine::Destroy(object);
        }
        return nullptr;
    }
    if (engine::Image* image = zoom->_imgZoom.Get()) {
        image->SetSprite(std::move(sprite));
    }
    if (engine::Button* close = zoom->_btnClose.Get()) {
        close->OnClick().AddListener(*zoom, [zoom] { zoom->Close(); });
    }
    // The close button destroys the dialog, so callers must not rely on this pointer after that.
    return zoom;
}

void LimeImageZoom::Close() {
    engine::Destroy(GetGameObject());
}

} // namespace game
