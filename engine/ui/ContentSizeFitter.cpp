/*
 * Resizes the component's own rectangle, one axis at a time, to the size LayoutUtility reports for
 * it. Unconstrained axes keep their size, and without a RectTransform nothing happens.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/ComponentList.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ContentSizeFitter::ContentSizeFitter() {
    ComponentList<ContentSizeFitter>::Add(this);
}

ContentSizeFitter::~ContentSizeFitter() {
    ComponentList<ContentSizeFitter>::Remove(this);
}

void ContentSizeFitter::SetLayout() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    const FitMode modes[2] = {horizontalFit, verticalFit};
    // Axis 0 is width and goes first, so a height that depends on the width is measured after the
    // new width is set.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) {
            continue;
        }
        const float size = modes[axis] == FitMode::MinSize ? LayoutUtility::MinSize(*rect, axis)
                                                           : LayoutUtility::PreferredSize(*rect, axis);
        rect->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

} // namespace engine
