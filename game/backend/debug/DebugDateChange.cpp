/*
 * Builds and runs the dialog body in which a tester moves the game clock. RegisterSetup hooks into
 * the dialog builder, CreateParts instantiates the template, and SetDialog loads the current time
 * and wires the buttons. Moves change _tmpDt only; Switch and Ok are the steps that reach
 * DateTimeServer or the stored override string. The OK button also shows whether there is
 * something to apply: a move or a switch enables it, and Ok disables it when done.
 */
#include "game/backend/debug/DebugDateChange.h"

#include "game/framework/CustomDialogManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/Dialog.h"
#include "game/framework/SaveKey.h"
#include "game/framework/SceneNames.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IHeader.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"

namespace game {

namespace {

constexpr int kDialogNumber = static_cast<int>(Dialog::Name::DebugDateChange);

std::string OverrideKey() {
    return SaveKey::GetSaveKey(SaveKey::PlayerPrefs::debugDateChangeDateTime);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool value) {
    if (button) {
        button->SetInteractable(value);
    }
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image) {
        engine::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
}

void SetKnobX(engine::RectTransform* knob, float x) {
    if (knob) {
        knob->SetAnchoredPosition({x, knob->AnchoredPosition().y});
    }
}

} // namespace

void DebugDateChange::RegisterSetup() {
    CustomDialogManager::RegisterCustomSetup(
        kDialogNumber, [](CustomDialogManager& dialog, const nlohmann::json&, const nlohmann::json&) {
            // The gate is asked when a dialog is built, not at registration, so a gate that opens
            // or closes later still counts. While it is closed the dialog comes up without this
            // part.
            if (!DialogManager::IsDebugBuild()) {
                engine::Log::Warning("DebugDateChange: debug tools are off");
                return;
            }
            CreateParts(dialog, dialog.ImgDialogBase());
        });
}

DebugDateChange* DebugDateChange::CreateParts(CustomDialogManager& dialogManager,
                                              engine::GameObject* parent) {
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate, parent);
    auto* part = object ? object->GetComponent<DebugDateChange>() : nullptr;
    if (!part) {
        engine::Log::Error(std::string("the clock override cannot be made: ") + kTemplate);
        return nullptr;
    }
    part->SetDialog(dialogManager);
    return part;
}

void DebugDateChange::BindFields(engine::FieldBinder& b) {
    b.Bind("_txtState", _txtState);
    b.Bind("_btnSwitch", _btnSwitch);
    b.Bind("_btnDaySubtraction", _btnDaySubtraction);
    b.Bind("_btnDayAddtion", _btnDayAddtion);
    b.Bind("_btnHourSubtraction", _btnHourSubtraction);
    b.Bind("_btnHourAddtion", _btnHourAddtion);
    b.Bind("_btnMinuteSubtraction", _btnMinuteSubtraction);
    b.Bind("_btnMinuteAddtion", _btnMinuteAddtion);
    b.Bind("_btnOk", _btnOk);
    b.Bind("_txtYear", _txtYear);
    b.Bind("_txtMonth", _txtMonth);
    b.Bind("_txtDay", _txtDay);
    b.Bind("_txtHour", _txtHour);
    b.Bind("_txtMinute", _txtMinute);
}

// Meant to run once per part: BindButtons adds listeners and removes none, so after a second call
// one tap on a day button would move the time by two days.
void DebugDateChange::SetDialog(CustomDialogManager& dialogManager) {
    this->dialogManager = engine::Handle<CustomDialogManager>(&dialogManager);
    _tmpDt = DateTimeServer::GetNowTime();
    WriteState();
    ShowSwitch(DateTimeServer::IsDebugDateChange(), false);
    BindButtons();
    WriteTimeTexts();
    // The dialog keeps this callback and may outlive the part, so it captures a handle and checks
    // it instead of capturing this.
    engine::Handle<DebugDateChange> self(this);
    dialogManager.AddAction(
        nullptr, nullptr,
        [self] {
            if (self) {
                self->Close();
            }
        },
        nullptr);
}

void DebugDateChange::BindButtons() {
    auto bind = [this](const engine::Handle<engine::Button>& button, std::function<void()> action) {
        if (button) {
            button->OnClick().AddListener(*this, std::move(action));
        }
    };
    bind(_btnDaySubtraction, [this] { Move(Unit::Day, -1); });
    bind(_btnDayAddtion, [this] { Move(Unit::Day, 1); });
    bind(_btnHourSubtraction, [this] { Move(Unit::Hour, -1); });
    bind(_btnHourAddtion, [this] { Move(Unit::Hour, 1); });
    bind(_btnMinuteSubtraction, [this] { Move(Unit::Minute, -1); });
    bind(_btnMinuteAddtion, [this] { Move(Unit::Minute, 1); });
    bind(_btnSwitch, [this] { Switch(); });
    bind(_btnOk, [this] { Ok(); });
}

void DebugDateChange::WriteTimeTexts() {
    SetText(_txtYear, _tmpDt.ToString("yyyy年"));
    SetText(_txtMonth, _tmpDt.ToString("MM月"));
    SetText(_txtDay, _tmpDt.ToString("dd日"));
    SetText(_txtHour, _tmpDt.ToString("HH時"));
    SetText(_txtMinute, _tmpDt.ToString("mm分"));
    // Each change of the shown time comes through here, so this is where OK becomes available
    // again. Ok calls this method too and has to disable the button afterwards.
    SetInteractable(_btnOk, true);
}

void DebugDateChange::WriteState() {
    SetText(_txtState, DateTimeServer::IsDebugDateChange() ? "デバッグ時間" : "サーバー時間");
}

// Without animate the lamp and knob jump to their end state; with it, two tweens of length kSpeed
// start from wherever they are now. Missing child objects are tolerated, and only the animated
// path enables the switch button again.
void DebugDateChange::ShowSwitch(bool on, bool animate) {
    if (!_btnSwitch) {
        return;
    }
    engine::GameObject* root = _btnSwitch->GetGameObject();
    engine::Handle<engine::Image> lamp(
        root->Find("imgOn") ? root->Find("imgOn")->GetComponent<engine::Image>() : nullptr);
    engine::GameObject* knobObject = root->Find("imgButton");
    engine::Handle<engine::RectTransform> knob(knobObject ? knobObject->GetComponent<engine::RectTransform>()
                                                          : nullptr);
    const float alpha = on ? 1.0f : 0.0f;
    // The knob sits evenly about its anchor: on is x = 29.5 and off is x = -29.5, a travel of 59.
    const float x = on ? kKnobX : -kKnobX;
    if (!animate) {
        SetAlpha(lamp.Get(), alpha);
        SetKnobX(knob.Get(), x);
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Default();
    const float fromAlpha = lamp ? lamp->GetColor().a : alpha;
    tweens.Float(*this, fromAlpha, alpha, kSpeed, [lamp](float v) { SetAlpha(lamp.Get(), v); });
    // Even without a knob this tween runs, from x to x, because its completion is what unlocks the
    // button that Switch has locked.
    const float fromX = knob ? knob->AnchoredPosition().x : x;
    engine::Handle<engine::Button> button = _btnSwitch;
    tweens.Float(*this, fromX, x, kSpeed, [knob](float v) { SetKnobX(knob.Get(), v); }).OnComplete([button] {
        if (button) {
            button->SetInteractable(true);
        }
    });
}

// The whole time is shifted, not a single field, so the carry is DateTime's work: one minute added
// at 23:59 leads to 00:00 of the next day.
void DebugDateChange::Move(Unit unit, int delta) {
    switch (unit) {
    case Unit::Day:
        _tmpDt = _tmpDt.AddDays(delta);
        break;
    case Unit::Hour:
        _tmpDt = _tmpDt.AddHours(delta);
        break;
    case Unit::Minute:
        _tmpDt = _tmpDt.AddMinutes(delta);
        break;
    }
    WriteTimeTexts();
}

void DebugDateChange::Switch() {
    // Locked until the knob tween in ShowSwitch completes, so a second tap cannot flip the
    // override while the knob is still moving.
    SetInteractable(_btnSwitch, false);
    const bool on = !DateTimeServer::IsDebugDateChange();
    DateTimeServer::SetDebugDateChange(on);
    engine::Preferences& prefs = engine::Preferences::Instance();
    // Turning the override on stores the working time as it stands on the screen; turning it off
    // writes no time here.
    if (on) {
        prefs.SetString(OverrideKey(), _tmpDt.ToString());
    }
    // Kept at once: the override must survive a game that ends before the dialog closes.
    prefs.Save();
    ShowSwitch(on, true);
    WriteState();
    SetInteractable(_btnOk, true);
}

void DebugDateChange::Ok() {
    WriteTimeTexts();
    if (DateTimeServer::IsDebugDateChange()) {
        engine::Preferences& prefs = engine::Preferences::Instance();
        prefs.SetString(OverrideKey(), _tmpDt.ToString());
        prefs.Save();
    } else {
        DateTimeServer::RequestServerTime();
    }
    RefreshHeader();
    // Has to come last, since WriteTimeTexts above has just enabled the button.
    SetInteractable(_btnOk, false);
}

void DebugDateChange::Close() {
    RefreshHeader();
    engine::Preferences::Instance().Save();
    if (dialogManager) {
        dialogManager->HideDialog();
    }
}

void DebugDateChange::RefreshHeader() {
    // The dialog can also be opened from the title's panel, so the header is touched only in the
    // main scene, and only while a ScreenManager exists to supply the current screen.
    if (engine::SceneManager::ActiveSceneName() == SceneNames::Main && ScreenManager::IsExist()) {
        GameServices::Get<IHeader>().UpdateUI(ScreenManager::Instance()->CurrentScreen());
    }
}

} // namespace game
