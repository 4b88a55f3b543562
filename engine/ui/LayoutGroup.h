#pragma once

#include "engine/core/Component.h"
#include "engine/render/TextLayout.h"

#include <vector>

namespace engine {

class RectTransform;

// Padding inside a layout group, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// The base of the layout groups: places its active children (those not
// ignoring layout) inside its rectangle. Layouts run in the UI's layout
// phase whenever a rectangle, the tree or a text changed.
class LayoutGroup : public Component {
public:
    LayoutGroup();
    ~LayoutGroup() override;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual float MinSize(int axis) const;
    virtual float PreferredSize(int axis) = 0;
    // Sizes and places the children.
    virtual void SetLayout() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* Rect() const;
    // 0 / 0.5 / 1 of the free space before the children, per axis (y from the top).
    float AlignmentFactor(int axis) const;
    // Places a child's top-left at (x, y) from the group's top-left, y downwards.
    static void Place(RectTransform& child, float x, float y, float width, float height);
};

} // namespace engine
