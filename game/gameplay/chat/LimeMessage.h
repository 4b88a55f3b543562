#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class LayoutElement;
class RectTransform;
struct Sprite;
class Text;
} // namespace engine

namespace game {

// One message bubble: his (name, icon, balloon or photo) or the player's.
class LimeMessage : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr float MaxBalloonWidth = 700.0f;
    static constexpr float BalloonPadding = 56.0f;

    engine::Button* BtnIcon() const { return _btnIcon.Get(); }
    void SetInfo(const std::string& name, std::shared_ptr<engine::Sprite> icon);
    void SetTxtMessage(const std::string& text);
    // The photo "Thumb"[num] in place of the balloon; a tap runs action when
    // given. False, and no picture, when num is not in the photo list.
    bool SetImgMessage(int num, std::function<void()> action);

    const std::string& Text() const;
    bool IsPicture() const;
    void BindFields(engine::FieldBinder& binder) override;

private:
    void FitHeight(float contentHeight);

    engine::Handle<engine::Button> _btnIcon;
    engine::Handle<engine::Button> _btnThumbnail;
    engine::Handle<engine::Text> _txtName;
    engine::Handle<engine::Text> _txtMessage;
    engine::Handle<engine::GameObject> _objBalloon;
    float _nameHeight = 0.0f;
};

} // namespace game
