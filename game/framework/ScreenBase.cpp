/*
 * Runs a screen's life cycle, its horizontal slides and the swipe that leads back to the previous
 * screen. Slides share SlideTo, which tweens LocalX, while the swipe sets LocalX directly as the
 * pointer moves. OnFrame records where a press began, passes later frames to SwipeAction, and on
 * release either asks ScreenManager for the change or lets SnapBack undo the drag. Initialize must
 * come before slides and swipes, since both depend on the width it stores.
 */
#include "game/framework/ScreenBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "game/framework/DialogManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IStory.h"
#include "game/framework/seams/Questions.h"

#include <cmath>

namespace game {

namespace {

// The share of its width by which a screen lies off to the left while another covers it: at a
// width of 900 it rests at -300.
constexpr float kBackScreenShare = 1.0f / 3.0f;
constexpr float kSnapSeconds = 0.2f;
constexpr float kGoBackSeconds = 0.2f;
constexpr float kFlickGoBackSeconds = 0.15f;

ScreenState ReadState(engine::FieldBinder& binder, const char* field, ScreenState current) {
    std::string name = EnumToName(current);
    // The name starts as the current state, so a value the binder leaves untouched reads back as
    // that same state.
    binder.Value(field, name);
    if (auto state = EnumFromName<ScreenState>(name)) {
        return *state;
    }
    engine::Log::Error("ScreenBase: unknown " + std::string(field) + " '" + name + "' in " +
                       binder.TemplatePath());
    return current;
}

// Moves a screen along its container; the tween dies with the screen.
engine::Tween TweenLocalX(ScreenBase* screen, float to, float seconds) {
    return engine::TweenProperty(screen, &ScreenBase::LocalX, &ScreenBase::SetLocalX, to, seconds);
}

} // namespace

void ScreenBase::BindFields(engine::FieldBinder& binder) {
    _screenState = ReadState(binder, "_screenState", _screenState);
    _backScreenState = ReadState(binder, "_backScreenState", _backScreenState);
    binder.Value("_isSwipeBack", _isSwipeBack);
}

void ScreenBase::Configure(ScreenState state, bool isSwipeBack, ScreenState backScreenState) {
    _screenState = state;
    _isSwipeBack = isSwipeBack;
    _backScreenState = backScreenState;
}

void ScreenBase::Update() {
    OnFrame();
}

// ---- contract ----

void ScreenBase::Initialize() {
    if (engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject())) {
        // The size is taken once; slides and swipes keep using this width even if the rectangle
        // changes later.
        _rect = rt->GetRect();
    }
    _isInitialize = true;
}

void ScreenBase::Show() {
    GetGameObject()->SetActive(true);
    // The numeric value of the state is the sorting order, so reordering the ScreenState values
    // changes which screen lies in front.
    ChangeSortingOrder(static_cast<int>(_screenState));
    // Turns the gesture on again after a flick has switched it off, but just for screens that
    // support swiping back.
    _isEnableSwipeAction = _isSwipeBack;
    _hasShown = true;
}

void ScreenBase::Hide() {
    GetGameObject()->SetActive(false);
    ChangeSortingOrder(0);
}

bool ScreenBase::isActive() const {
    return GetGameObject()->ActiveSelf();
}

void ScreenBase::ChangeSortingOrder(int order) {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) {
        canvas = GetGameObject()->AddComponent<engine::Canvas>();
    }
    // Without the override a nested canvas takes its order from its parent, and the number set
    // below would have no effect.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}

int ScreenBase::SortingOrder() const {
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    return canvas ? canvas->SortingOrder() : 0;
}

// ---- place and slides ----

float ScreenBase::LocalX() const {
    // A RectTransform is placed by its anchored position, other objects by their local position.
    // SetLocalX makes the same choice, so a value read here can be written back unchanged.
    if (const engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject())) {
        return rt->AnchoredPosition().x;
    }
    return GetTransform().LocalPosition().x;
}

void ScreenBase::SetLocalX(float x) {
    if (engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject())) {
        rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
        return;
    }
    engine::Transform& t = GetTransform();
    t.SetLocalPosition({x, t.LocalPosition().y});
}

// Tweens the screen to the given x. The from value counts only with setFrom; otherwise the slide
// starts wherever the screen is now. With resetOnComplete the screen is put exactly at its origin
// after the callback.
void ScreenBase::SlideTo(float from, float to, bool setFrom, bool easeOut, float duration, Action callback,
                         Action startCallBack, bool resetOnComplete) {
    if (setFrom) {
        SetLocalX(from);
    }
    engine::Handle<ScreenBase> self(this);
    engine::Tween tween = TweenLocalX(this, to, duration);
    tween.SetEase(easeOut ? engine::Ease::OutExpo : engine::Ease::Linear);
    if (startCallBack) {
        tween.OnStart(std::move(startCallBack));
    }
    tween.OnComplete([self, resetOnComplete, callback] {
        if (callback) {
            callback();
        }
        // The callback has run by now and may have destroyed the screen, so the handle is tested
        // before the screen is touched.
        if (self && resetOnComplete) {
            self->SetLocalX(0.0f);
            // SetLocalX keeps y, so a screen with a RectTransform needs this second step to return
            // to zero on both axes.
            if (engine::RectTransform* rt = engine::RectTransform::Of(self->GetGameObject())) {
                rt->SetAnchoredPosition({0.0f, 0.0f});
            }
        }
    });
}

void ScreenBase::SlideFromRight(float duration, Action callback, Action startCallBack) {
    SlideTo(_rect.width, 0.0f, true, true, duration, std::move(callback), std::move(startCallBack), true);
}

void ScreenBase::SlideFromLeft(float duration, Action callback, Action startCallBack) {
    // No start is set, so a screen parked at -300 or left partway by a swipe glides in from there
    // without a jump.
    SlideTo(0.0f, 0.0f, false, true, duration, std::move(callback), std::move(startCallBack), true);
}

void ScreenBase::SlideOutRight(float duration, Action callback, Action startCallBack) {
    // There is no reset at the end: the screen stays one width to the right, out of sight, instead
    // of jumping back to 0.
    SlideTo(0.0f, _rect.width, false, false, duration, std::move(callback), std::move(startCallBack), false);
}

void ScreenBase::SlideOutLeft(float duration, Action callback, Action startCallBack) {
    // The screen moves by a third of its width while the new one crosses the full width, which
    // gives a sense of depth. It then stays there, ready for SlideFromLeft.
    SlideTo(0.0f, -_rect.width * kBackScreenShare, false, false, duration, std::move(callback),
            std::move(startCallBack), false);
}

// ---- swipe back ----

bool ScreenBase::IsEnableSwipe() const {
    if (!_isEnableSwipeAction) {
        return false;
    }
    if (GameServices::Get<IStory>().IsOpen() || Questions::ScreenCovered().Any() ||
        Questions::BackKeyBlocked().Any()) {
        return false;
    }
    return !DialogManager::IsExistDialog();
}

void ScreenBase::GoBackScreen(float duration) {
    if (_isSwipeBack && _backScreenState != ScreenState::None) {
        ScreenManager::Instance()->Change(_backScreenState, Transition::SlideRight, duration, false);
    }
}

ScreenBase* ScreenBase::BackScreen() const {
    // Checked first so that Instance is not called without a manager; SwipeAction and SnapBack
    // both accept a null result.
    if (!ScreenManager::IsExist()) {
        return nullptr;
    }
    return ScreenManager::Instance()->Get<ScreenBase>(_backScreenState);
}

engine::Vector2 ScreenBase::PointerLocal() const {
    // The pointer is brought into the parent's space, where LocalX is measured, so a drag of 50
    // units there moves the screen by 50.
    const engine::Vector2 world = engine::UISystem::ScreenToWorld(engine::EventSystem::PointerPosition());
    if (const engine::GameObject* parent = GetGameObject()->Parent()) {
        return parent->GetTransform().InverseTransformPoint(world);
    }
    return world;
}

void ScreenBase::OnFrame() {
    if (!_isSwipeBack || !IsEnableSwipe()) {
        return;
    }
    // Only the screen in front takes the gesture: after a forward slide the
    // previous screen stays active underneath and must not move as well.
    if (!ScreenManager::IsExist() || ScreenManager::Instance()->CurrentScreen() != _screenState) {
        return;
    }
    const engine::Vector2 pointer = PointerLocal();
    if (engine::EventSystem::PointerDownThisFrame()) {
        _isPressed = true;
        _beganSec = engine::Time::Now();
        _beganTouchPos = pointer;
        // The screen's own x is kept too, because a press can land while it is off 0; the drag
        // then continues from that place.
        _beganTouchScreenPos = {LocalX(), 0.0f};
    }
    if (engine::EventSystem::PointerUpThisFrame() && _isPressed) {
        _isPressed = false;
        _isSwiping = false;
        _beganSec = 0.0;
        _upTouchPos = pointer;
        _isEnableSwipeAction = true;
        // During a transition the slides already drive the screens, so a release must start
        // neither another change nor a snap.
        if (!ScreenManager::Instance()->IsTransition()) {
            // At a width of 900 the drag must exceed 450 to go back; exactly 450 snaps back.
            if (_upTouchPos.x - _beganTouchPos.x > _rect.width * 0.5f) {
                GoBackScreen(kGoBackSeconds);
            } else {
                SnapBack(BackScreen());
            }
        }
        return;
    }
    if (_isPressed && engine::EventSystem::PointerIsDown() && !engine::EventSystem::PointerDownThisFrame()) {
        // The distance is measured from the press on every frame: at 100 units or more up or down
        // the screen stops following, and it follows again once the pointer is closer.
        if (std::fabs(pointer.y - _beganTouchPos.y) < kSwipeVerticalLimit) {
            _isSwiping = true;
            SwipeAction(pointer);
        }
    }
}

void ScreenBase::SnapBack(ScreenBase* back) {
    auto snap = [](ScreenBase* screen, float to) {
        TweenLocalX(screen, to, kSnapSeconds).SetEase(engine::Ease::OutExpo);
    };
    snap(this, 0.0f);
    if (back) {
        snap(back, -_rect.width * kBackScreenShare);
    }
}

void ScreenBase::SwipeAction(engine::Vector2 pos) {
    const float w = _rect.width;
    // The width is a divisor below, and without one there is no distance to drag over.
    if (w <= 0.0f) {
        return;
    }
    ScreenBase* back = BackScreen();
    const float x0 = _beganTouchPos.x;
    const float s0 = _beganTouchScreenPos.x;
    if (pos.x > x0 && LocalX() < w) {
        const float d = pos.x - x0;
        if (s0 + d < w) {
            SetLocalX(s0 + d);
            if (back) {
                // The screen behind moves at a third of the speed. With w = 900 and d = 300 it
                // stands at 100 - 300 = -200, and it reaches 0 as the front screen reaches 900.
                back->SetLocalX((d / w) * (w / 3.0f) - w / 3.0f);
            }
        } else {
            SetLocalX(w);
            if (back) {
                back->SetLocalX(0.0f);
            }
        }
        // A flick goes back without waiting for the release: more than 200 units in under 0.1
        // seconds. Clearing _isPressed keeps the later release from asking for the change again.
        if (d > kFlickDistance && engine::Time::Now() - _beganSec < kFlickSeconds) {
            _isEnableSwipeAction = false;
            _isPressed = false;
            _beganTouchPos = pos;
            GoBackScreen(kFlickGoBackSeconds);
        }
    } else if (pos.x < x0 && LocalX() > 0.0f) {
        const float d = x0 - pos.x;
        if (s0 > 0.0f) {
            SetLocalX(s0 - d);
            if (back) {
                back->SetLocalX((d / w) * (-w / 3.0f));
            }
        } else {
            // The press began with the screen at or left of 0 and the pointer is now left of its
            // start, so the drag is fully undone and both screens take their resting places.
            SetLocalX(0.0f);
            if (back) {
                back->SetLocalX(-w / 3.0f);
            }
        }
    }
}

} // namespace game
