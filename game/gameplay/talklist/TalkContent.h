#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// One row of the talk list: his icon and name, the latest line and its time,
// and the unread mark.
class TalkContent : public engine::Component, public engine::TemplateBindable {
public:
    void OnTapTalkBtn(std::function<void()> action);

    engine::GameObject* ObjBatch() const { return _objBatch.Get(); }
    engine::Image* RawImgIcon() const { return _rawImgIcon.Get(); }
    engine::Text* TextName() const { return _txtCharaName.Get(); }
    engine::Text* TextLatestTime() const { return _txtLatestTime.Get(); }
    engine::Text* TextMessage() const { return _txtMessage.Get(); }

    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::Button> _btnTalk;
    engine::Handle<engine::GameObject> _objBatch;
    engine::Handle<engine::Image> _rawImgIcon;
    engine::Handle<engine::Text> _txtCharaName;
    engine::Handle<engine::Text> _txtLatestTime;
    engine::Handle<engine::Text> _txtMessage;
};

} // namespace game
