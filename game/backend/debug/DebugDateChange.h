#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/util/DateTime.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class CustomDialogManager;

// The testers' clock override, the body of dialog DebugDateChange: a
// working time moved by days, hours and minutes, a switch between the
// server's time and the override, and OK, which makes the working time the
// game clock (or fetches the server's time again while the override is off).
// The dialog is built only while the debug gate is open.
class DebugDateChange : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Debugs/DebugDateChange";
    static constexpr float kSpeed = 0.25f;
    static constexpr float kKnobX = 29.5f;

    enum class Unit { Day, Hour, Minute };

    // Makes the dialog builder put the part into every dialog DebugDateChange.
    static void RegisterSetup();
    // The part inside parent (the dialog's body), set up for dialogManager.
    static DebugDateChange* CreateParts(CustomDialogManager& dialogManager, engine::GameObject* parent);

    void BindFields(engine::FieldBinder& binder) override;
    void SetDialog(CustomDialogManager& dialogManager);

    void Move(Unit unit, int delta);
    void Switch();
    void Ok();
    // The dialog's right button.
    void Close();

    const engine::DateTime& WorkingTime() const { return _tmpDt; }

private:
    void BindButtons();
    void WriteTimeTexts();
    void WriteState();
    void ShowSwitch(bool on, bool animate);
    static void RefreshHeader();

    engine::Handle<engine::Text> _txtState;
    engine::Handle<engine::Button> _btnSwitch;
    engine::Handle<engine::Button> _btnDaySubtraction;
    engine::Handle<engine::Button> _btnDayAddtion;
    engine::Handle<engine::Button> _btnHourSubtraction;
    engine::Handle<engine::Button> _btnHourAddtion;
    engine::Handle<engine::Button> _btnMinuteSubtraction;
    engine::Handle<engine::Button> _btnMinuteAddtion;
    engine::Handle<engine::Button> _btnOk;
    engine::Handle<engine::Text> _txtYear;
    engine::Handle<engine::Text> _txtMonth;
    engine::Handle<engine::Text> _txtDay;
    engine::Handle<engine::Text> _txtHour;
    engine::Handle<engine::Text> _txtMinute;
    engine::DateTime _tmpDt;
    engine::Handle<CustomDialogManager> dialogManager;
};

} // namespace game
