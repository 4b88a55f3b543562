#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <functional>

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

// The banner that slides in when his message arrives while the player is on
// the home screen: in over 0.75 s, half a second to tap it, out over 0.5 s,
// then gone. A tap ends it at once and then runs the action.
class LimeNotification : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/Davo/LimeNotification";
    static constexpr float InSeconds = 0.75f;
    static constexpr float HoldSeconds = 0.5f;
    static constexpr float OutSeconds = 0.5f;

    // Null when the scene has no overlay canvas.
    static LimeNotification* Create(std::function<void()> action);

    bool AcceptsTaps() const { return acceptTaps_; }
    void Tap();
    void BindFields(engine::FieldBinder& binder) override;

private:
    void Run(std::function<void()> action);

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<engine::Button> _btnPush;
    engine::Sequence _seq;
    std::function<void()> action_;
    bool acceptTaps_ = false;
};

} // namespace game
