#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// On a dialog's scroll-view template: its size, place and grid cell size.
class ScrollViewCommon : public engine::Component, public engine::TemplateBindable {
public:
    void SetSize(float width, float height);
    void SetPosition(float posX, float posY);
    void SetInnerContentGridCellSize(float width, float height);

    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::GameObject> _content;
};

} // namespace game
