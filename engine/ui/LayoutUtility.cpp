/*
 * Answers what minimum, preferred and flexible size an object asks for on one axis. An enabled
 * LayoutElement overrides single values; otherwise the size comes from the object's own content,
 * and a nested layout group is asked for its own size in turn.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {

// A disabled element counts as absent, so its sizes and its ignore flag have no effect.
const LayoutElement* ElementOf(const RectTransform& rect) {
    const LayoutElement* e = rect.GetComponent<LayoutElement>();
    return e && e->Enabled() ? e : nullptr;
}

// The first enabled source wins, in the order group, text, image. An image without a sprite has no
// natural size and gives 0.
float Natural(const RectTransform& rect, int axis) {
    if (LayoutGroup* group = rect.GetComponent<LayoutGroup>(); group && group->Enabled()) {
        return group->PreferredSize(axis);
    }
    if (Text* text = rect.GetComponent<Text>(); text && text->Enabled()) {
        return axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
    }
    if (Image* image = rect.GetComponent<Image>(); image && image->Enabled() && image->GetSprite()) {
        return static_cast<float>(axis == 0 ? image->GetSprite()->Width() : image->GetSprite()->Height());
    }
    return 0.0f;
}

} // namespace

float LayoutUtility::MinSize(const RectTransform& rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->minWidth : e->minHeight;
        // Zero is a real override here; a negative value falls through to the group.
        if (v >= 0) {
            return v;
        }
    }
    if (LayoutGroup* group = rect.GetComponent<LayoutGroup>(); group && group->Enabled()) {
        return group->MinSize(axis);
    }
    return 0.0f;
}

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis) {
    float value = Natural(rect, axis);
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) {
            value = v;
        }
    }
    // The minimum wins over a smaller preferred size: preferred 50 with minimum 60 gives 60.
    return std::max(value, MinSize(rect, axis));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) {
            return v;
        }
    }
    // Content doesn't make an object flexible; that takes a LayoutElement.
    return 0.0f;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = ElementOf(rect);
    return e && e->ignoreLayout;
}

} // namespace engine
