/*
 * Runs a message banner through one tween sequence that ends by destroying the banner's object.
 * Create builds it under the overlay canvas and Run starts the sequence; a tap completes that
 * sequence early and then calls the caller's action. Without a tap the action is not run.
 */
#include "game/gameplay/overlay/LimeNotification.h"

#include "game/gameplay/overlay/UIManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LimeNotification::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_canvasGroup", _canvasGroup);
    binder.Bind("_rectTransform", _rectTransform);
    binder.Bind("_btnPush", _btnPush);
}

// Also returns null when the template cannot be instantiated or carries no LimeNotification; in
// the latter case the new object is destroyed so that it does not stay on the canvas.
LimeNotification* LimeNotification::Create(std::function<void()> action) {
    engine::GameObject* canvas = UIManager::Canvas();
    if (!canvas) {
        return nullptr;
    }
    engine::GameObject* object = engine::Templates::Instantiate(TemplatePath, canvas);
    LimeNotification* banner = object ? object->GetComponent<LimeNotification>() : nullptr;
    if (!banner) {
        if (object) {
            engine::Destroy(object);
        }
        return nullptr;
    }
    banner->Run(std::move(action));
    return banner;
}

void LimeNotification::Run(std::function<void()> action) {
    action_ = std::move(action);
    if (engine::Button* button = _btnPush.Get()) {
        button->OnClick().AddListener(*this, [this] { Tap(); });
    }
    engine::RectTransform* rect = _rectTransform.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!rect || !group) {
        engine::Destroy(GetGameObject());
        return;
    }
    const float y0 = rect->AnchoredPosition().y;
    // Made transparent before the sequence is built, so the banner is not visible ahead of its
    // fade in.
    group->SetAlpha(0.0f);
    auto moveTo = [rect](float y, float seconds) {
        return engine::TweenManager::Default().Float(
            *rect, rect->AnchoredPosition().y, y, seconds, [rect](float v) {
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, v});
            });
    };
    auto fadeTo = [group](float a, float seconds) {
        return engine::TweenProperty(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, a,
                                     seconds);
    };
    engine::GameObject* self = GetGameObject();
    _seq = engine::TweenManager::Default().CreateSequence(*this);
    // Join runs each fade beside the move before it. Taps count from 0.75 s, when the callback
    // sets the flag; the hold lasts until 1.25 s and the end comes at 1.75 s. The flag stays set
    // during the last step, so a tap there still counts.
    _seq.Append(moveTo(0.0f, InSeconds))
        .Join(fadeTo(1.0f, InSeconds))
        .AppendCallback([this] { acceptTaps_ = true; })
        .AppendInterval(HoldSeconds)
        .Append(moveTo(y0, OutSeconds))
        .Join(fadeTo(0.0f, OutSeconds))
        .OnComplete([self] { engine::Destroy(self); });
}

void LimeNotification::Tap() {
    if (!acceptTaps_) {
        return;
    }
    // Cleared before the sequence completes, so a second tap cannot run the action again.
    acceptTaps_ = false;
    // The action is taken out first: completing the sequence destroys the
    // banner, and the action must never reach into it.
    std::function<void()> action = std::move(action_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    action_ = nullptr;
    _seq.Complete();
    if (action) {
        action();
    }
}

} // namespace game
