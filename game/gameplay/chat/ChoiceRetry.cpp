/*
 * Opens and closes the retry banner with tweens. Show activates the object and StartAnimation
 * plays the opening, while Hide deactivates it and Reset restores the closed state from which the
 * next opening starts. The opening runs in _seq, but the icon's endless bounce is a separate
 * sequence that has to be stopped separately.
 */
#include "game/gameplay/chat/ChoiceRetry.h"

#include "game/gameplay/overlay/MotionTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void ChoiceRetry::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_btnRetry", _btnRetry);
    binder.Bind("_txtRetry", _txtRetry);
    binder.Bind("_rectTransFrame", _rectTransFrame);
    binder.Bind("_canvasGroup", _canvasGroup);
    binder.Bind("_transTapIcon", _transTapIcon);
}

void ChoiceRetry::Show() {
    // An active object means the banner is already open, so a repeated call does not restart its
    // animation.
    if (GetGameObject()->ActiveSelf()) {
        return;
    }
    GetGameObject()->SetActive(true);
    StartAnimation();
}

void ChoiceRetry::StartAnimation() {
    engine::RectTransform* frame = _rectTransFrame.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    // A previous opening is ended first, so that two sequences do not drive the same frame and
    // group.
    _seq.Kill();
    _seq = engine::TweenManager::Default().CreateSequence(*this);
    if (frame) {
        _seq.Append(engine::TweenProperty(*frame, &engine::RectTransform::SizeDelta,
                                          &engine::RectTransform::SetSizeDelta,
                                          engine::Vector2{FrameWidth, FrameHeight}, 0.25f));
    }
    if (group) {
        _seq.Append(engine::TweenProperty(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha,
                                          1.0f, 0.5f));
    }
    // The button accepts taps only after the frame has grown for 0.25 seconds and the content has
    // faded in for 0.5, so 0.75 seconds after the start.
    _seq.OnComplete([this] {
        if (engine::Button* button = _btnRetry.Get()) {
            button->SetInteractable(true);
        }
    });
    if (engine::GameObject* icon = _transTapIcon.Get()) {
        // The bounce repeats forever; inside _seq it would keep the completion step from being
        // reached.
        engine::Sequence bounce = engine::TweenManager::Default().CreateSequence(*icon);
        bounce.Append(MotionTweens::Jump(icon->GetTransform(), 40.0f, 2, 0.5f))
            .AppendInterval(1.0f)
            .SetLoops(-1);
    }
}

void ChoiceRetry::Hide() {
    GetGameObject()->SetActive(false);
    Reset();
}

void ChoiceRetry::Reset() {
    _seq.Kill();
    if (engine::GameObject* icon = _transTapIcon.Get()) {
        engine::TweenManager::Default().KillByTarget(icon);
        const engine::Vector2 p = icon->GetTransform().LocalPosition();
        // The bounce can be stopped in mid-air, so the icon is put back at its resting height of
        // 20.
        icon->GetTransform().SetLocalPosition({p.x, 20.0f});
    }
    if (engine::Button* button = _btnRetry.Get()) {
        // The tap action goes as well, so it has to be added again after each Reset or Hide.
        button->OnClick().RemoveAllListeners();
        button->SetInteractable(false);
    }
    if (engine::RectTransform* frame = _rectTransFrame.Get()) {
        frame->SetSizeDelta({FrameWidth, 0.0f});
    }
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
}

} // namespace game
