#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

// The testers' panel (shown only while the debug gate is open): data
// resets, the transfer dialog, the user-data view with test gifts, the
// defined dialog numbers, the time sale and the once-only products.
class DebugButtons : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Debugs/DebugButtons";

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Start() override;

private:
    void Toggle();
    void ShowInfo(const std::string& text);
    void Reset(bool deletePreferences);

    engine::Handle<engine::Button> _btnOpen;
    engine::Handle<engine::GameObject> _buttons;
    engine::Handle<engine::Button> _btnTestDataReset;
    engine::Handle<engine::Button> _btnTestPlayDataReset;
    engine::Handle<engine::Button> _btnInheritance;
    engine::Handle<engine::Button> _btnUserDataInfo;
    engine::Handle<engine::Button> _btnDialogList;
    engine::Handle<engine::Button> _btnTimeSaleStart;
    engine::Handle<engine::Button> _btnPurchaseOnlyOnceReset;
    engine::Handle<engine::Button> _btnAddCandy;
    engine::Handle<engine::Button> _btnAddHint;
    engine::Handle<engine::GameObject> _info;
    engine::Handle<engine::Text> _txtInfo;
    bool open_ = false;
};

} // namespace game
