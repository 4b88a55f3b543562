#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"
#include "game/framework/ScreenState.h"

#include <functional>

namespace game {

// The contract of a main screen. The navigator calls, in this order:
// Initialize (once, before the first Show), Show, ShowCallback (after an
// instant or fade change), PreHide (when a slide takes it away), Hide.
// OnFrame runs every frame; the base runs the swipe-right-to-go-back
// gesture there. Derived screens call the base first in every override.
class ScreenBase : public engine::Component, public engine::TemplateBindable {
public:
    using Action = std::function<void()>;

    // Screens slide by their own width; a press-to-release move this far
    // vertically stops following the finger.
    static constexpr float kSwipeVerticalLimit = 100.0f;
    static constexpr float kFlickDistance = 200.0f;
    static constexpr float kFlickSeconds = 0.1f;

    virtual void OnFrame();
    virtual void SwipeAction(engine::Vector2 pos);
    virtual void Initialize();
    virtual void Show();
    virtual void ShowCallback() {}
    virtual void PreHide() {}
    virtual void Hide();

    ScreenState State() const { return _screenState; }
    bool IsInitialize() const { return _isInitialize; }
    // Shown at least once since it was made.
    bool HasShown() const { return _hasShown; }
    bool IsEnableSwipeAction() const { return _isEnableSwipeAction; }
    void SetIsEnableSwipeAction(bool value) { _isEnableSwipeAction = value; }
    bool IsSwiping() const { return _isSwiping; }
    bool IsSwipeBack() const { return _isSwipeBack; }
    ScreenState BackScreenState() const { return _backScreenState; }
    // Configuration (templates set these; code and tests may too).
    void Configure(ScreenState state, bool isSwipeBack, ScreenState backScreenState);

    // Swipe-back is allowed now: the screen allows it and nothing covers it
    // (story, disabled header back button, rectangle ad, help, dialog).
    bool IsEnableSwipe() const;
    void GoBackScreen(float duration);
    bool isActive() const;
    void ChangeSortingOrder(int order);
    int SortingOrder() const;

    void SlideFromRight(float duration, Action callback, Action startCallBack);
    void SlideFromLeft(float duration, Action callback, Action startCallBack);
    void SlideOutRight(float duration, Action callback, Action startCallBack);
    void SlideOutLeft(float duration, Action callback, Action startCallBack);

    // The screen's horizontal place in its container (canvas units).
    float LocalX() const;
    void SetLocalX(float x);
    float Width() const { return _rect.width; }

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Update() override;

private:
    void SlideTo(float from, float to, bool setFrom, bool easeOut, float duration, Action callback,
                 Action startCallBack, bool resetOnComplete);
    void SnapBack(ScreenBase* back);
    ScreenBase* BackScreen() const;
    // The pointer in the container's space (the space of LocalX).
    engine::Vector2 PointerLocal() const;

    ScreenState _screenState = ScreenState::None;
    bool _isSwipeBack = false;
    ScreenState _backScreenState = ScreenState::None;
    bool _isEnableSwipeAction = true;
    bool _isInitialize = false;
    engine::Rect _rect;
    double _beganSec = 0.0;
    engine::Vector2 _beganTouchPos;
    engine::Vector2 _beganTouchScreenPos;
    engine::Vector2 _upTouchPos;
    bool _isSwiping = false;
    bool _isPressed = false;
    bool _hasShown = false;
};

} // namespace game
