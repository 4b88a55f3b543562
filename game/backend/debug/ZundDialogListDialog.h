#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

// The testers' dialog browser: a row per defined dialog number with its
// name; a row opens that dialog. Made only while the debug gate is open.
class ZundDialogListDialog : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Debugs/ZundDialogListDialog";

    void BindFields(engine::FieldBinder& binder) override;
    // Opens dialog number n on the dialog canvas, closable by its buttons.
    static void OpenDialog(int n);

protected:
    void Start() override;

private:
    void AddRow(int n);

    engine::Handle<engine::Button> _btnClose;
    engine::Handle<engine::GameObject> _dialogs;
    std::string _templateButton;
};

class ZundDialogListDialogCreator {
public:
    // Null while the debug gate is shut.
    static ZundDialogListDialog* CreateDialog(engine::GameObject* parent = nullptr);
};

} // namespace game
