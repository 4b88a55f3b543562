#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game {

// The full-screen overlay of the chat: a white pulse on warning steps, a
// darkening during the ending animation.
class LimeBackEffect : public engine::Component, public engine::TemplateBindable {
public:
    void Alert(bool on);
    void Stop();
    engine::Tween FadeIn(float alpha, float duration);
    engine::Tween FadeOut(float alpha, float duration);
    bool IsAlerting() const { return _isTween; }
    engine::Image* ImgEffect() const { return _imgEffect.Get(); }
    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::Image> _imgEffect;
    bool _isTween = false;
};

} // namespace game
