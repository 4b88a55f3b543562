/*
 * Negates a page's local x, so a page at 300 asks for container x -300, and scales pages evenly on
 * both axes.
 */
#include "game/framework/ScrollContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

float ScrollContent::OffSetCenter() const {
    if (const engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject())) {
        return -rt->GetTransform().LocalPosition().x;
    }
    return -GetTransform().LocalPosition().x;
}

void ScrollContent::SetScale(float scale) {
    GetTransform().SetLocalScale({scale, scale});
}

} // namespace game
