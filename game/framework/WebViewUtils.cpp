/*
 * Turns the corners of a UI rectangle into whole-number distances from the four screen edges.
 */
#include "game/framework/WebViewUtils.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace game {

platform::ScreenMargins WebViewUtils::ToMargins(const engine::RectTransform& rectTransform) {
    // World corners: bottom-left, top-left, top-right, bottom-right (y up).
    const auto corners = rectTransform.GetWorldCorners();
    const engine::Vector2 topLeft = corners[1];
    const engine::Vector2 bottomRight = corners[3];
    const float width = static_cast<float>(engine::UISystem::ScreenWidth());
    const float height = static_cast<float>(engine::UISystem::ScreenHeight());
    platform::ScreenMargins margins;
    margins.left = static_cast<int>(topLeft.x);
    margins.right = static_cast<int>(width - bottomRight.x);
    // Margins count from the top edge but y grows upwards: on a screen 1000 high, a top corner at
    // y 900 gives 100. The bottom corner's y already is its margin.
    margins.top = static_cast<int>(height - topLeft.y);
    margins.bottom = static_cast<int>(bottomRight.y);
    return margins;
}

} // namespace game
