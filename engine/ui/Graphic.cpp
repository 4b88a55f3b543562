/*
 * Gives drawn components their rectangle, the mapping from it to screen pixels, and their final
 * colour. A missing RectTransform is added on Awake; if there is none later, the mapping falls
 * back to an empty rectangle and the identity.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) {
        GetGameObject()->AddComponent<RectTransform>();
    }
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

ScreenTransform Graphic::ScreenMapping(ScreenRect& local) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) {
        local = {};
        return ScreenTransform::Identity();
    }
    const Vector2 size = rt->Size();
    local = {0, 0, size.x, size.y};
    const auto corners = rt->GetWorldCorners(); // bl, tl, tr, br
    // Top-left, top-right and bottom-left are passed in that order, so local y runs down from the
    // top edge. Three corners are enough to carry rotation and scale.
    return ScreenTransform::MapRect(local, UISystem::WorldToScreen(corners[1]),
                                    UISystem::WorldToScreen(corners[2]), UISystem::WorldToScreen(corners[0]));
}

Color Graphic::FinalColor(float groupAlpha) const {
    Color c = color_ * tint_;
    // Group alpha fades only the alpha channel and leaves the colour channels alone.
    c.a *= groupAlpha;
    return c;
}

} // namespace engine
