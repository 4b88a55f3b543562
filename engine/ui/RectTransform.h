#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/AnchorPreset.h"
#include "engine/ui/Rect.h"

#include <array>
#include <string>

namespace engine {

// The UI rectangle of an object, placed in its parent's rectangle by anchors
// (fractions of the parent's size), a pivot (fraction of its own size), an
// anchored position (pivot relative to the anchors' reference point) and a
// size delta (size minus the anchors' span). It keeps the object's
// Transform local position in step; scale and rotation stay on the Transform.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    // Includes moves made through the Transform since the last refresh.
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Edges relative to the anchors: bottom-left and top-right.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in its own local space (pivot at the origin).
    Rect GetRect() const { return rect_; }
    Vector2 Size() const { return rect_.Size(); }
    // Makes the size along an axis this, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // Whether a world point lies inside the (possibly rotated) rectangle.
    bool ContainsWorldPoint(Vector2 world) const;

    // Anchors (and optionally pivot and position) from a preset.
    void SetAnchorPreset(AnchorPreset preset, bool alsoPivot = false, bool alsoPosition = false);

    // Moves the pivot to a local position relative to the parent.
    void SetLocalPosition(Vector2 local);

    // The object's rect transform, or null.
    static RectTransform* Of(const GameObject* object);
    // A new object with a rect transform under parent.
    static RectTransform* CreateObject(std::string name, GameObject* parent);
    // Recomputes the position in the parent and, when the size changed, the
    // children; also called when the parent changes.
    void Refresh();
    // Bumped whenever any rectangle changes size or place (layout caches).
    static unsigned long long Version();

protected:
    void Awake() override;
    void OnTransformParentChanged() override;

private:
    Rect ParentRect() const;
    Vector2 Reference(const Rect& parent) const;
    void Adopt();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    bool laidOut_ = false;
    Vector2 lastLocal_; // the local position this rect last gave its transform
};

} // namespace engine
