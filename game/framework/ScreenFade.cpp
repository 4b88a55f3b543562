/*
 * Fades a cover image in, runs an action behind it and fades it out again. Awake sets the resting
 * state, with the cover transparent and letting input through, and PlayFade returns to it at its
 * end. The separate block image is switched by SetBlock alone.
 */
#include "game/framework/ScreenFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace game {

void ScreenFade::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgBack", _imgBack);
    binder.Bind("_imgBlock", _imgBlock, false);
}

void ScreenFade::SetImages(engine::Image* back, engine::Image* block) {
    _imgBack = back;
    _imgBlock = block;
    // New images may arrive visible or catching input, so the resting state is applied to them at
    // once.
    Awake();
}

void ScreenFade::Awake() {
    if (engine::Image* back = _imgBack.Get()) {
        back->SetAlpha(0.0f);
        back->SetRaycastTarget(false);
    }
    SetBlock(false);
}

void ScreenFade::SetBlock(bool block) {
    if (engine::Image* image = _imgBlock.Get()) {
        image->GetGameObject()->SetActive(block);
        image->SetRaycastTarget(block);
    }
}

void ScreenFade::PlayFade(Action middleAction, float _fadeDuration, float waitTime, Action endAction) {
    engine::Image* back = _imgBack.Get();
    if (!back) {
        // Without a fade image the change still happens.
        if (middleAction) {
            middleAction();
        }
        if (endAction) {
            endAction();
        }
        return;
    }
    back->SetAlpha(0.0f);
    // The cover takes pointer input from the first frame, even while still transparent, until the
    // last callback releases it.
    back->SetRaycastTarget(true);
    auto setAlpha = [back](float a) { back->SetAlpha(a); };
    engine::TweenManager& tweens = engine::TweenManager::Default();
    engine::Sequence sequence = tweens.CreateSequence(*this);
    sequence.Append(tweens.Float(*back, 0.0f, 1.0f, _fadeDuration, setAlpha));
    if (waitTime > 0.0f) {
        sequence.AppendInterval(waitTime);
    }
    // The cover is opaque here, so the change goes unseen. With a fade of 0.3 and a wait of 0.1
    // seconds this runs at 0.4 and endAction at 0.7.
    sequence.AppendCallback([middleAction] {
        if (middleAction) {
            middleAction();
        }
    });
    sequence.Append(tweens.Float(*back, 1.0f, 0.0f, _fadeDuration, setAlpha));
    sequence.AppendCallback([back, endAction] {
        back->SetRaycastTarget(false);
        if (endAction) {
            endAction();
        }
    });
    _sequence = sequence;
}

} // namespace game
