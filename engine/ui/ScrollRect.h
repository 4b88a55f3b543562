#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine {

class RectTransform;
class Scrollbar;

// A scroll view: dragging moves the content inside the viewport, with
// inertia after release, and elastic (or clamped) edges.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    // The clipping area; the scroll view's own rectangle when unset.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    // A scroll bar kept in step with the vertical position (and driving it).
    void SetVerticalScrollbar(Scrollbar* scrollbar);
    Scrollbar* VerticalScrollbar() const;
    void SetVerticalScrollbarPath(std::string path) { scrollbarPath_ = std::move(path); }
    // Paths below this object, resolved at Awake (templates).
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }
    void SetViewportPath(std::string path) { viewportPath_ = std::move(path); }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) {
        horizontal_ = value;
        restTransforms_ = ~0ull;
    }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) {
        vertical_ = value;
        restTransforms_ = ~0ull;
    }
    MovementType Movement() const { return movement_; }
    void SetMovement(MovementType type) {
        movement_ = type;
        restTransforms_ = ~0ull;
    }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = value; }
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // 0 = left / bottom edge shown, 1 = right / top edge shown.
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 v);

    UIEvent<Vector2>& OnValueChanged() { return onValueChanged_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // Content and viewport bounds in the viewport's local space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    Vector2 LocalPointer(const PointerEventData& data) const;
    void SetNormalized(int axis, float value);
    float Normalized(int axis) const;

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    // The rectangles' versions when the content was last found at rest, in
    // bounds: until one changes, a frame has nothing to move.
    unsigned long long restTransforms_ = ~0ull;
    unsigned long long restRects_ = ~0ull;
    UIEvent<Vector2> onValueChanged_;
    std::string contentPath_;
    std::string scrollbarPath_;
    Handle<Scrollbar> scrollbar_;
    UIEvent<float>::Id scrollbarListener_ = 0;
    void SyncScrollbar();
    std::string viewportPath_;
};

} // namespace engine
