#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace game {

// The banner that offers a second chance at the last answer by video: it
// opens by height and fade, with a bouncing tap icon.
class ChoiceRetry : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr float FrameWidth = 1126.0f;
    static constexpr float FrameHeight = 110.0f;

    void Show();
    void Hide();
    void Reset();
    void StartAnimation();

    engine::Button* BtnRetry() const { return _btnRetry.Get(); }
    engine::Text* TxtRetry() const { return _txtRetry.Get(); }
    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::Button> _btnRetry;
    engine::Handle<engine::Text> _txtRetry;
    engine::Handle<engine::RectTransform> _rectTransFrame;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::GameObject> _transTapIcon;
    engine::Sequence _seq;
};

} // namespace game
