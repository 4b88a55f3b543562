#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace engine

namespace app {

// The backend stage of scripted plays (--backend-stage), standing in for the
// title until it exists: it loads the user as the title does (new user key or
// points, then the transfer check), shows the user id, the nickname and the
// item counts, and opens the transfer dialog and the gift box.
class BackendStageController : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/Demo/BackendStage";

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Start() override;

private:
    void AfterLoad();
    void Refresh();

    engine::Handle<engine::Text> _txtUserId;
    engine::Handle<engine::Text> _txtUserKey;
    engine::Handle<engine::Text> _txtName;
    engine::Handle<engine::Text> _txtCandy;
    engine::Handle<engine::Text> _txtHint;
    engine::Handle<engine::Text> _txtState;
    engine::Handle<engine::InputField> _inputName;
    engine::Handle<engine::Button> _btnSaveName;
    engine::Handle<engine::Button> _btnTransfer;
    engine::Handle<engine::Button> _btnGift;
};

} // namespace app
