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

// The testers' panel on the title (shown only while the debug gate is open):
// data resets, the transfer dialog, the user-data view, the dialog browser,
// the once-only products, the time sale and its notification, test
// notifications, the scenario-data update, the clock override and the
// tutorial flag.
class DebugButtons : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Debugs/DebugButtons";

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Start() override;

private:
    void Toggle();
    void Reset(bool deletePreferences);

    engine::Handle<engine::Button> _btnOpen;
    engine::Handle<engine::GameObject> _buttons;
    engine::Handle<engine::Button> _btnInheritance;
    engine::Handle<engine::Button> _btnTestDataReset;
    engine::Handle<engine::Button> _btnTestPlayDataReset;
    engine::Handle<engine::Button> _btnUserDataInfo;
    engine::Handle<engine::Button> _btnDialogList;
    engine::Handle<engine::Button> _btnPurchaseOnlyOnceReset;
    engine::Handle<engine::Button> _btnTimeSaleStart;
    engine::Handle<engine::Button> _btnTimeSaleNotification;
    engine::Handle<engine::Button> _btnRegularNotification;
    engine::Handle<engine::Button> _btnNuvanuvaUpdate;
    engine::Handle<engine::Button> _btnDateChange;
    engine::Handle<engine::Button> _btnMobileNotification;
    engine::Handle<engine::Button> _btnTutorialFlag;
    bool open_ = false;
};

} // namespace game
