/*
 * Common ground for the layout groups: each instance is listed from construction to destruction,
 * and the helpers pick the children that take part, turn the alignment into factors and place a
 * child.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LayoutGroup::LayoutGroup() {
    ComponentList<LayoutGroup>::Add(this);
}

LayoutGroup::~LayoutGroup() {
    ComponentList<LayoutGroup>::Remove(this);
}

float LayoutGroup::MinSize(int axis) const {
    return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* child : GetGameObject()->Children()) {
        RectTransform* rt = RectTransform::Of(child);
        if (rt && child->ActiveSelf() && !child->IsDestroying() && !LayoutUtility::IgnoresLayout(*rt)) {
            out.push_back(rt);
        }
    }
    return out;
}

RectTransform* LayoutGroup::Rect() const {
    return GetComponent<RectTransform>();
}

float LayoutGroup::AlignmentFactor(int axis) const {
    const int index = static_cast<int>(childAlignment);
    // The alignment is read as a 3x3 grid, row by row: index 5 gives 1.0 across (5 % 3 = 2) and
    // 0.5 down (5 / 3 = 1).
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, float width, float height) {
    // With both anchors on one point, the size delta is the full size. For y 10, height 40 and
    // pivot 0.5, the anchored y is -30.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta({width, height});
    const Vector2 pivot = child.Pivot();
    child.SetAnchoredPosition({x + pivot.x * width, -(y + (1 - pivot.y) * height)});
}

} // namespace engine
