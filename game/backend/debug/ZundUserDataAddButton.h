#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

// A button of the user-data view that puts a local test gift of one of an
// item or a point kind into the gift box.
class ZundUserDataAddButton : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Debugs/ZundUserDataAddButton";

    void BindFields(engine::FieldBinder& binder) override;
    // enumPoint -1: the button adds the item enumItem, else the point kind enumPoint.
    void SetView(int enumPoint, int enumItem);

private:
    void Add();

    engine::Handle<engine::Button> _btn;
    engine::Handle<engine::Text> _txtName;
    int _enumPoint = -1;
    int _enumItem = 0;
};

class ZundUserDataAddButtonCreator {
public:
    static ZundUserDataAddButton* CreatButton(int enumPoint, int enumItem, engine::GameObject* parent);
};

} // namespace game
