#pragma once

namespace engine {

class RectTransform;

// The sizes a layout reads from an object, along axis 0 (width) or 1
// (height): a LayoutElement's values first, else its layout group's, text's
// or sprite's.
class LayoutUtility {
public:
    static float MinSize(const RectTransform& rect, int axis);
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
