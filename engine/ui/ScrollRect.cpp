/*
 * Moves a content rectangle behind a viewport in answer to pointer drags, a linked scrollbar and
 * leftover velocity. Drags and per-frame motion ask CalculateOffset how far the content must shift
 * to cover the view again, then go through SetContentPosition, which updates the bar and notifies
 * listeners. Setting a normalized position skips that edge check and places the content directly.
 * LateUpdate runs the glide and the spring back, and during a drag it samples the velocity used
 * after release. Edges are compared in the viewport's local space, while moves are written to the
 * content's anchored position.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Resistance past the edge: the further out, the less it follows.
float RubberDelta(float overStretching, float viewSize) {
    // Avoids dividing by zero below; no give means the content stops at the edge.
    if (viewSize <= 0) {
        return 0;
    }
    // Stays below viewSize however far the pull: with a view of 100, an overshoot of 100 gives (1
    // - 1 / 1.55) * 100, about 35.5, and one of 200 about 52.4.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

constexpr float kInBoundsTolerance = 0.01f; // canvas units, far below a pixel

// One step of a critically damped spring. The caller must keep velocity between calls, as it
// carries the motion from frame to frame.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e^-x and stays between 0 and 1 for x >= 0, so a long frame cannot make the step
    // explode.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Holds when the step passed the target; landing on it with zero velocity prevents a swing to
    // the other side.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// Takes the extremes of the four corners, because under rotation the bottom-left corner need not
// be the lowest or leftmost one in this space.
Rect BoundsIn(const RectTransform& space, const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector2& c : corners) {
        const Vector2 p = space.GetTransform().InverseTransformPoint(c);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace

void ScrollRect::Awake() {
    auto resolve = [this](const std::string& path) -> RectTransform* {
        GameObject* o = path == "." ? GetGameObject() : GetGameObject()->Find(path);
        return RectTransform::Of(o);
    };
    if (!contentPath_.empty()) {
        SetContent(resolve(contentPath_));
    }
    if (!viewportPath_.empty()) {
        SetViewport(resolve(viewportPath_));
    }
    if (!scrollbarPath_.empty()) {
        GameObject* o = GetGameObject()->Find(scrollbarPath_);
        // The bar may sit outside this object's children, so a lookup by name follows a failed
        // path.
        if (!o) {
            o = GameObject::FindByName(scrollbarPath_, true);
        }
        SetVerticalScrollbar(o ? o->GetComponent<Scrollbar>() : nullptr);
    }
}

Scrollbar* ScrollRect::VerticalScrollbar() const {
    return scrollbar_.Get();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    // Without this the previous bar would go on scrolling this view.
    if (Scrollbar* old = scrollbar_.Get()) {
        old->OnValueChanged().RemoveListener(scrollbarListener_);
    }
    scrollbar_ = Handle<Scrollbar>(scrollbar);
    if (scrollbar) {
        // The listener checks a handle rather than using a raw pointer, so a call after this view
        // is gone does nothing.
        Handle<ScrollRect> self(this);
        scrollbarListener_ = scrollbar->OnValueChanged().AddListener(*this, [self](float v) {
            if (self) {
                self->SetVerticalNormalizedPosition(v);
            }
        });
        SyncScrollbar();
    }
}

void ScrollRect::SyncScrollbar() {
    Scrollbar* bar = scrollbar_.Get();
    if (!bar) {
        return;
    }
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    // The handle's share is the visible fraction: a view of 100 over content of 400 gives 0.25.
    // Content without height fills the track.
    bar->SetSize(content.height > 0 ? std::min(1.0f, view.height / content.height) : 1.0f);
    // Notifying here would call back into SetVerticalNormalizedPosition, which syncs the bar
    // again.
    bar->SetValueWithoutNotify(VerticalNormalizedPosition());
}

RectTransform* ScrollRect::Content() const {
    return content_.Get();
}
void ScrollRect::SetContent(RectTransform* content) {
    content_ = Handle<RectTransform>(content);
    // Resets the remembered version so that LateUpdate checks the bounds again even if no
    // transform has changed.
    restTransforms_ = ~0ull;
}

RectTransform* ScrollRect::Viewport() const {
    RectTransform* v = viewport_.Get();
    return v ? v : GetComponent<RectTransform>();
}
void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = Handle<RectTransform>(viewport);
    restTransforms_ = ~0ull;
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = Viewport();
    return view ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = Viewport();
    const RectTransform* content = Content();
    if (!view || !content) {
        return {};
    }
    Rect bounds = BoundsIn(*view, *content);
    // Content smaller than the view behaves as if view-sized, kept at its pivot's side.
    const Rect viewRect = view->GetRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float viewSize = axis == 0 ? viewRect.width : viewRect.height;
        float& size = axis == 0 ? bounds.width : bounds.height;
        float& pos = axis == 0 ? bounds.x : bounds.y;
        if (size < viewSize) {
            // With a view from 0 to 100 and content 40 high at y 60, pivot 1 moves the start to 0,
            // so top-aligned content counts as in place. Pivot 0 would leave it at 60 and have it
            // pulled down to the bottom.
            const float excess = viewSize - size;
            pos -= excess * Axis(content->Pivot(), axis);
            size = viewSize;
        }
    }
    return bounds;
}

// Returns the correction needed after moving the content by delta, without moving it. Zero means
// in bounds, a disabled axis or unrestricted movement. For a view from 0 to 100 and content from
// -150 to 50, a delta of 20 puts the top at 70 and gives 30.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted) {
        return offset;
    }
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    if (horizontal_) {
        const float min = content.XMin() + delta.x;
        const float max = content.XMax() + delta.x;
        if (min > view.XMin()) {
            offset.x = view.XMin() - min;
        } else if (max < view.XMax()) {
            offset.x = view.XMax() - max;
        }
    }
    if (vertical_) {
        const float min = content.YMin() + delta.y;
        const float max = content.YMax() + delta.y;
        if (max < view.YMax()) {
            offset.y = view.YMax() - max;
        } else if (min > view.YMin()) {
            offset.y = view.YMin() - min;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = Content();
    if (!content) {
        return;
    }
    Vector2 current = content->AnchoredPosition();
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    // Listeners hear only of real moves, and the bar is synced first so that they find it up to
    // date.
    if (position != current) {
        content->SetAnchoredPosition(position);
        SyncScrollbar();
        onValueChanged_.Invoke(NormalizedPosition());
    }
}

Vector2 ScrollRect::LocalPointer(const PointerEventData& data) const {
    const RectTransform* view = Viewport();
    const Vector2 world = UISystem::ScreenToWorld(data.position);
    return view ? view->GetTransform().InverseTransformPoint(world) : world;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !Content()) {
        return;
    }
    dragging_ = true;
    // Grabbing the content stops any glide.
    velocity_ = {};
    pointerStart_ = LocalPointer(data);
    contentStart_ = Content()->AnchoredPosition();
    // Keeps the first velocity sample from measuring movement made before the drag.
    previousPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !Content()) {
        return;
    }
    const Vector2 delta = LocalPointer(data) - pointerStart_;
    // Works from the positions at the start of the drag, not from the last frame, so the
    // resistance below does not build up.
    Vector2 position = contentStart_ + delta;
    const Vector2 offset = CalculateOffset(position - Content()->AnchoredPosition());
    // Puts the content exactly on the edge; clamped movement ends here, and elastic movement lets
    // part of the overshoot back in.
    position += offset;
    if (movement_ == MovementType::Elastic) {
        const Rect view = ViewBounds();
        if (offset.x != 0) {
            position.x -= RubberDelta(offset.x, view.width);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, view.height);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, and LateUpdate glides on with it.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    if (!content) {
        return;
    }
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) {
        return;
    }
    const bool atRest = !dragging_ && velocity_ == Vector2{};
    // Skips the bounds work while nothing has moved since the last check that found the content at
    // rest.
    if (atRest && restTransforms_ == Transform::Version() && restRects_ == RectTransform::Version()) {
        return;
    }
    Vector2 offset = CalculateOffset({});
    // Rounding leaves content a ten-thousandth past an edge; that is in
    // bounds, else the content would creep there frame after frame.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(Axis(offset, axis)) < kInBoundsTolerance) {
            SetAxis(offset, axis, 0.0f);
        }
    }
    // Remembered only when in bounds, so content left outside is still pulled back.
    if (atRest && offset == Vector2{}) {
        restTransforms_ = Transform::Version();
        restRects_ = RectTransform::Version();
    }
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = Axis(velocity_, axis);
            float p = Axis(position, axis);
            if (movement_ == MovementType::Elastic && Axis(offset, axis) != 0) {
                // Elastic edges spring back even with inertia off; elasticity_ is the smoothing
                // time, so smaller values return faster.
                p = SmoothDamp(p, p + Axis(offset, axis), v, elasticity_, dt);
                if (std::abs(v) < 1) {
                    v = 0;
                }
            } else if (inertia_) {
                // The power makes the decay independent of frame rate: at 0.135 a speed of 1000
                // falls to 135 after one second, however many frames that takes.
                v *= std::pow(decelerationRate_, dt);
                if (std::abs(v) < 1) {
                    v = 0;
                }
                p += v * dt;
            } else {
                v = 0;
            }
            SetAxis(velocity_, axis, v);
            SetAxis(position, axis, p);
        }
        if (movement_ == MovementType::Clamped) {
            // Trims the glide to the edge, and also brings back content that a resize left
            // outside.
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia_) {
        const Vector2 now = content->AnchoredPosition();
        const Vector2 newVelocity = (now - previousPosition_) / dt;
        // Blends samples to smooth out jitter; a frame of 1/60 s weighs about 0.17. Holding the
        // pointer still lets the velocity fade, so a release after a pause does not fling the
        // content.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
    previousPosition_ = content->AnchoredPosition();
}

float ScrollRect::Normalized(int axis) const {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const float contentSize = axis == 0 ? content.width : content.height;
    const float viewSize = axis == 0 ? view.width : view.height;
    const float contentMin = axis == 0 ? content.XMin() : content.YMin();
    const float viewMin = axis == 0 ? view.XMin() : view.YMin();
    // There is no scroll range to divide by, so the result is one end or the other.
    if (contentSize <= viewSize) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    // A view from 0 to 100 and content from -50 to 150 give 50 / 100 = 0.5. An elastic overshoot
    // gives values outside 0 to 1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* content = Content();
    if (!content) {
        return;
    }
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float contentSize = axis == 0 ? bounds.width : bounds.height;
    const float viewSize = axis == 0 ? view.width : view.height;
    const float contentMin = axis == 0 ? bounds.XMin() : bounds.YMin();
    const float viewMin = axis == 0 ? view.XMin() : view.YMin();
    // Inverts Normalized: in the same example 0.75 wants the content's start at -75, a move of
    // -25. The value is not clamped, and a disabled axis is moved too.
    const float wantedMin = viewMin - value * (contentSize - viewSize);
    Vector2 position = content->AnchoredPosition();
    SetAxis(position, axis, Axis(position, axis) + wantedMin - contentMin);
    content->SetAnchoredPosition(position);
    // Otherwise a running glide would carry the content away from the position just set.
    velocity_ = {};
    SyncScrollbar();
    onValueChanged_.Invoke(NormalizedPosition());
}

float ScrollRect::HorizontalNormalizedPosition() const {
    return Normalized(0);
}
float ScrollRect::VerticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    // Each call notifies, so listeners run twice and first see the new x with the old y.
    SetNormalized(0, v.x);
    SetNormalized(1, v.y);
}

} // namespace engine
