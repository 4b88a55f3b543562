/*
 * Lays children out in a line, using one path for rows and columns: main_ is the axis index along
 * the line, 0 for x and 1 for y, and the cross axis is the other. SetLayout first collects base
 * sizes and flex weights, then shares out the free space, and last places each child.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
    // A controlled axis asks for the preferred size; otherwise the child's current size is kept.
    return Controls(axis) ? LayoutUtility::PreferredSize(child, axis)
                          : (axis == 0 ? child.Size().x : child.Size().y);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) {
    const auto children = LayoutChildren();
    float total = 0;
    for (const RectTransform* child : children) {
        const float s = ChildSize(*child, axis);
        // Sizes add up along the line, while across it the largest child decides. Three children
        // of 50 with spacing 10 measure 170 along the line.
        total = axis == main_ ? total + s : std::max(total, s);
    }
    if (axis == main_ && children.size() > 1) {
        total += spacing * static_cast<float>(children.size() - 1);
    }
    return total + MinSize(axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rect = Rect();
    if (!rect) {
        return;
    }
    const auto children = LayoutChildren();
    const int cross = 1 - main_;
    const Vector2 size = rect->Size();
    const float innerMain = (main_ == 0 ? size.x : size.y) - MinSize(main_);
    const float innerCross = (cross == 0 ? size.x : size.y) - MinSize(cross);

    std::vector<float> sizes;
    float total = 0, flexTotal = 0;
    std::vector<float> flex;
    for (const RectTransform* child : children) {
        sizes.push_back(ChildSize(*child, main_));
        float f = Controls(main_) ? LayoutUtility::FlexibleSize(*child, main_) : 0.0f;
        // Expanding lifts each weight to at least 1, so every child gets a share, while larger
        // weights still count.
        if (Controls(main_) && Expands(main_)) {
            f = std::max(f, 1.0f);
        }
        flex.push_back(f);
        total += sizes.back();
        flexTotal += f;
    }
    if (children.size() > 1) {
        total += spacing * static_cast<float>(children.size() - 1);
    }
    float start = 0;
    const float free = innerMain - total;
    if (free > 0 && flexTotal > 0) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // Shares follow the weights: 90 free with weights 1 and 2 adds 30 and 60. A child of
            // weight 0 keeps its size.
            sizes[i] += free * flex[i] / flexTotal;
        }
    } else if (free > 0) {
        // Alignment along the line matters only when no child takes up the free space. With too
        // little room the start stays 0, and the children keep their sizes and overflow.
        start = free * AlignmentFactor(main_);
    }

    float position = start;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        float crossSize = cross == 0 ? child.Size().x : child.Size().y;
        if (Controls(cross)) {
            // Expanding fills the whole inner space; otherwise the preferred size is capped so
            // that the child does not stick out.
            crossSize = Expands(cross) ? innerCross
                                       : std::min(LayoutUtility::PreferredSize(child, cross), innerCross);
        }
        // An uncontrolled child larger than the inner space makes the difference negative, so
        // alignment can move it back past the padding.
        const float crossOffset = (innerCross - crossSize) * AlignmentFactor(cross);
        const float mainPos = (main_ == 0 ? padding.left : padding.top) + position;
        const float crossPos = (cross == 0 ? padding.left : padding.top) + crossOffset;
        // Place takes x and y before width and height, so a column swaps the main and cross
        // values.
        if (main_ == 0) {
            Place(child, mainPos, crossPos, sizes[i], crossSize);
        } else {
            Place(child, crossPos, mainPos, crossSize, sizes[i]);
        }
        position += sizes[i] + spacing;
    }
}

} // namespace engine
