/*
 * Works out each rectangle from its parent's by anchors, pivot, anchored position and size delta,
 * and writes the result to the transform's local position. Setters store their value and call
 * Refresh, which goes on into the children when the rectangle itself changed. Since other code can
 * move the transform directly, lastLocal_ keeps the position last accounted for, and Adopt folds
 * any difference into the anchored position before it is overwritten.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// One counter shared by all rectangles. Refresh raises it when a position or rectangle changes, so
// comparing two readings shows whether a refresh altered something in between.
unsigned long long& VersionCounter() {
    static unsigned long long version = 0;
    return version;
}

struct PresetAnchors {
    Vector2 min;
    Vector2 max;
};

// Equal min and max on an axis pin the rectangle to a point; different ones stretch it with the
// parent. y is 1 at the top.
PresetAnchors AnchorsOf(AnchorPreset preset) {
    switch (preset) {
    case AnchorPreset::TopLeft:
        return {{0, 1}, {0, 1}};
    case AnchorPreset::TopCenter:
        return {{0.5f, 1}, {0.5f, 1}};
    case AnchorPreset::TopRight:
        return {{1, 1}, {1, 1}};
    case AnchorPreset::MiddleLeft:
        return {{0, 0.5f}, {0, 0.5f}};
    case AnchorPreset::MiddleCenter:
        return {{0.5f, 0.5f}, {0.5f, 0.5f}};
    case AnchorPreset::MiddleRight:
        return {{1, 0.5f}, {1, 0.5f}};
    case AnchorPreset::BottomLeft:
        return {{0, 0}, {0, 0}};
    case AnchorPreset::BottomCenter:
        return {{0.5f, 0}, {0.5f, 0}};
    case AnchorPreset::BottomRight:
        return {{1, 0}, {1, 0}};
    case AnchorPreset::StretchTop:
        return {{0, 1}, {1, 1}};
    case AnchorPreset::StretchMiddle:
        return {{0, 0.5f}, {1, 0.5f}};
    case AnchorPreset::StretchBottom:
        return {{0, 0}, {1, 0}};
    case AnchorPreset::StretchLeft:
        return {{0, 0}, {0, 1}};
    case AnchorPreset::StretchCenter:
        return {{0.5f, 0}, {0.5f, 1}};
    case AnchorPreset::StretchRight:
        return {{1, 0}, {1, 1}};
    case AnchorPreset::StretchAll:
        return {{0, 0}, {1, 1}};
    }
    return {{0.5f, 0.5f}, {0.5f, 0.5f}};
}

} // namespace

unsigned long long RectTransform::Version() {
    return VersionCounter();
}

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::CreateObject(std::string name, GameObject* parent) {
    return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    Refresh();
}

void RectTransform::OnTransformParentChanged() {
    // A move that kept the world position: the anchored position follows
    // from the new parent's rectangle.
    if (laidOut_) {
        const Vector2 current = GetTransform().LocalPosition();
        if (current != lastLocal_) {
            // Solves local = reference + anchored position for the new parent. lastLocal_ must be
            // updated with it, or the Adopt inside Refresh would add the same move again.
            anchoredPosition_ = current - Reference(ParentRect());
            lastLocal_ = current;
        }
    }
    Refresh();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Before the first layout even an equal value has to go on to Refresh, as rect_ is not
    // computed yet.
    if (anchorMin_ == v && laidOut_) {
        return;
    }
    anchorMin_ = v;
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v && laidOut_) {
        return;
    }
    anchorMax_ = v;
    Refresh();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin_ == min && anchorMax_ == max && laidOut_) {
        return;
    }
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v && laidOut_) {
        return;
    }
    pivot_ = v;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Takes in outside moves before comparing; otherwise setting the stored value again after a
    // tween would be skipped and the object would stay where the tween left it.
    Adopt();
    if (anchoredPosition_ == v && laidOut_) {
        return;
    }
    anchoredPosition_ = v;
    Refresh();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v && laidOut_) {
        return;
    }
    sizeDelta_ = v;
    Refresh();
}

// The distance from the lower anchor point to the bottom-left corner: anchored position 0, size
// delta 100 and pivot 0.5 give -50.
Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Adopt();
    // Moves the lower edges and leaves the upper ones in place. From edges -50 and 50 with pivot
    // 0.5, setting -30 gives offset 20, size delta 80 and anchored position 10, so the upper edge
    // stays at 50.
    const Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
    Refresh();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Adopt();
    const Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    // The mirror case: shifting by the pivot's share keeps the lower edges in place.
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentRect();
    if (axis == Axis::Horizontal) {
        // Inverts the size formula in Refresh: for size 200 in a parent 800 wide with anchors 0
        // and 1, the delta is 200 - 800 = -600.
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    }
    Refresh();
}

void RectTransform::SetAnchorPreset(AnchorPreset preset, bool alsoPivot, bool alsoPosition) {
    // An outside move has to be taken in now. Left for Refresh, it would be added after the
    // position was reset to zero.
    Adopt();
    const PresetAnchors a = AnchorsOf(preset);
    anchorMin_ = a.min;
    anchorMax_ = a.max;
    if (alsoPivot) {
        // A stretched axis keeps its pivot in the middle.
        pivot_ = {a.min.x == a.max.x ? a.min.x : 0.5f, a.min.y == a.max.y ? a.min.y : 0.5f};
    }
    if (alsoPosition) {
        anchoredPosition_ = Vector2::Zero();
        // A zero delta makes a stretched axis fill its anchor span; a pinned axis keeps its size.
        if (a.min.x != a.max.x) {
            sizeDelta_.x = 0;
        }
        if (a.min.y != a.max.y) {
            sizeDelta_.y = 0;
        }
    }
    Refresh();
}

void RectTransform::SetLocalPosition(Vector2 local) {
    Adopt();
    anchoredPosition_ += local - GetTransform().LocalPosition();
    Refresh();
}

// Without a parent rectangle the result is empty, so the anchors add nothing and the size is the
// size delta alone.
Rect RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject()->Parent();
    const RectTransform* rt = RectTransform::Of(parent);
    return rt ? rt->rect_ : Rect{};
}

// The point that anchored position zero stands for: the pivot's fraction of the way between the
// two anchor points. In a parent from -400 to 400 with anchors 0 and 1, pivot 0.5 gives 0.
Vector2 RectTransform::Reference(const Rect& parent) const {
    const Vector2 anchorMinPoint{parent.x + anchorMin_.x * parent.width,
                                 parent.y + anchorMin_.y * parent.height};
    const Vector2 anchorMaxPoint{parent.x + anchorMax_.x * parent.width,
                                 parent.y + anchorMax_.y * parent.height};
    return {anchorMinPoint.x + (anchorMaxPoint.x - anchorMinPoint.x) * pivot_.x,
            anchorMinPoint.y + (anchorMaxPoint.y - anchorMinPoint.y) * pivot_.y};
}

void RectTransform::Adopt() {
    // The transform's local position moved by other code (tweens, transform
    // setters): that is a move of the anchored position.
    if (laidOut_ && GetGameObject()) {
        const Vector2 current = GetTransform().LocalPosition();
        if (current != lastLocal_) {
            anchoredPosition_ += current - lastLocal_;
            lastLocal_ = current;
        }
    }
}

Vector2 RectTransform::AnchoredPosition() const {
    if (!laidOut_ || !GetGameObject()) {
        return anchoredPosition_;
    }
    // Includes a pending outside move without storing it, so this const getter agrees with what
    // Adopt would produce.
    return anchoredPosition_ + (GetTransform().LocalPosition() - lastLocal_);
}

void RectTransform::Refresh() {
    if (!GetGameObject()) {
        return;
    }
    // Must come before the local position is written below, or a move made by other code would be
    // lost.
    Adopt();
    const Rect parent = ParentRect();
    const Vector2 size{(anchorMax_.x - anchorMin_.x) * parent.width + sizeDelta_.x,
                       (anchorMax_.y - anchorMin_.y) * parent.height + sizeDelta_.y};
    const Vector2 local = Reference(parent) + anchoredPosition_;
    if (GetTransform().LocalPosition() != local) {
        GetTransform().SetLocalPosition(local);
        ++VersionCounter();
    }
    lastLocal_ = local;
    // The rectangle is relative to the pivot: size 100x40 with a centred pivot starts at (-50,
    // -20).
    const Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // Children depend on this rectangle, not on its position, so a pure move ends here; they
    // follow through the transform.
    if (rect == rect_ && laidOut_) {
        return;
    }
    ++VersionCounter();
    // Stored before the loop because each child reads it through ParentRect.
    rect_ = rect;
    laidOut_ = true;
    for (std::size_t i = 0; i < GetGameObject()->ChildCount(); ++i) {
        if (RectTransform* child = Of(GetGameObject()->GetChild(i))) {
            child->Refresh();
        }
    }
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Affine2D m = GetTransform().LocalToWorld();
    const Rect r = rect_;
    // Corners run bottom-left, top-left, top-right, bottom-right in local space.
    return {m.TransformPoint({r.XMin(), r.YMin()}), m.TransformPoint({r.XMin(), r.YMax()}),
            m.TransformPoint({r.XMax(), r.YMax()}), m.TransformPoint({r.XMax(), r.YMin()})};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Testing in local space keeps the answer right for rotated or scaled objects.
    const Vector2 local = GetTransform().InverseTransformPoint(world);
    return rect_.Contains(local);
}

} // namespace engine
