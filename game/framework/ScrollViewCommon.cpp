/*
 * Passes size and position on to the view's own RectTransform, and the cell size to the grid on
 * its bound content.
 */
#include "game/framework/ScrollViewCommon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace game {

void ScrollViewCommon::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_content", _content);
}

void ScrollViewCommon::SetSize(float width, float height) {
    if (engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject())) {
        rt->SetSizeDelta({width, height});
    }
}

void ScrollViewCommon::SetPosition(float posX, float posY) {
    // Without a RectTransform the plain transform is moved instead, whereas SetSize does nothing
    // in that case.
    if (engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject())) {
        rt->SetLocalPosition({posX, posY});
    } else {
        GetTransform().SetLocalPosition({posX, posY});
    }
}

void ScrollViewCommon::SetInnerContentGridCellSize(float width, float height) {
    // The grid must sit on the content object itself; an unbound content ends in the same warning.
    engine::GridLayoutGroup* grid = _content ? _content->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!grid) {
        engine::Log::Warning("ScrollViewCommon: no grid layout under its content");
        return;
    }
    grid->cellSize = {width, height};
}

} // namespace game
