/*
 * Drives one overlay image as either an endless white pulse or a single black fade. _isTween
 * tracks the pulse alone, and FadeIn ends the pulse before it takes the image over.
 */
#include "game/gameplay/chat/LimeBackEffect.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace game {

void LimeBackEffect::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgEffect", _imgEffect);
}

void LimeBackEffect::Alert(bool on) {
    if (!on) {
        Stop();
        return;
    }
    engine::Image* image = _imgEffect.Get();
    // Repeated alerts leave a running pulse alone, so it does not jump back to transparent.
    if (_isTween || !image) {
        return;
    }
    _isTween = true;
    image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    engine::TweenAlpha(image, 0.65f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

void LimeBackEffect::Stop() {
    if (!_isTween) {
        return;
    }
    _isTween = false;
    if (engine::Image* image = _imgEffect.Get()) {
        // The pulse loops without end, so it has to be killed before the alpha is cleared.
        engine::TweenManager::Default().KillByTarget(image);
        image->SetAlpha(0.0f);
    }
}

engine::Tween LimeBackEffect::FadeIn(float alpha, float duration) {
    Stop();
    engine::Image* image = _imgEffect.Get();
    if (!image) {
        return engine::Tween();
    }
    // Starts from transparent black, since the pulse leaves the image white.
    image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    return engine::TweenAlpha(image, alpha, duration);
}

engine::Tween LimeBackEffect::FadeOut(float alpha, float duration) {
    return engine::TweenAlpha(_imgEffect.Get(), alpha, duration);
}

} // namespace game
