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

// The testers' user-data view: the user id, the save files and their sizes,
// the point kinds and items with their counts, and a test-gift button per
// point kind and item. Made only while the debug gate is open.
class ZundUserDataDialog : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Debugs/ZundUserDataDialog";

    void BindFields(engine::FieldBinder& binder) override;
    // Saves the player file and closes the view.
    void Close();

protected:
    void Start() override;

private:
    engine::Handle<engine::Text> _txtUserInfo;
    engine::Handle<engine::Button> _btnClose;
    engine::Handle<engine::GameObject> _pointAdds;
    engine::Handle<engine::GameObject> _itemAdds;
};

class ZundUserDataDialogCreator {
public:
    // Null while the debug gate is shut.
    static ZundUserDataDialog* CreateDialog(engine::GameObject* parent = nullptr);
};

} // namespace game
