/*
 * Keeps the state that screens share and runs the actions they have in common: item counts, volume
 * steps, notice flags, login days, the time sale, common dialogs, sharing and timing. Settings and
 * progress flags live in SaveManager, split between the common and the player file; getters read
 * them with a fallback and setters save at once. Dialogs are described by a DialogRequest and go
 * through OpenDialog, and their button actions receive a Closer and decide when the dialog closes.
 * Quests, rewards and notifications are reached through GameServices, and day changes and title
 * returns are announced through GameEvents.
 */
#include "game/framework/CommonManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "game/framework/AudioManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/framework/DialogSmallInnerScrollView.h"
#include "game/framework/NameInputField.h"
#include "game/framework/SaveKey.h"
#include "game/framework/SaveManager.h"
#include "game/framework/ScreenFade.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/Utility.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IDebugGate.h"
#include "game/framework/seams/IDeviceInfo.h"
#include "game/framework/seams/IDialogOpener.h"
#include "game/framework/seams/IGameRecord.h"
#include "game/framework/seams/IItemLedger.h"
#include "game/framework/seams/INotifications.h"
#include "game/framework/seams/IQuests.h"
#include "game/framework/seams/ISnsRewards.h"
#include "game/framework/seams/ISupportMail.h"
#include "platform/Reachability.h"
#include "platform/Services.h"
#include "platform/ShareSheet.h"
#include "platform/SystemIntents.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace game {

namespace {

using File = SaveKey::SaveFileName;
using Key = SaveKey::Common;

std::string K(Key key) {
    return SaveKey::GetSaveKey(key);
}

constexpr const char* kNameFont = "Fonts/hiragino-sans-cns-w6";

SaveManager& Store() {
    return SaveManager::Instance();
}

// The Read helpers turn an exception from the store into a log line and the fallback, so a damaged
// or mistyped entry does not stop the caller. The fallback therefore stands both for a value never
// saved and for one that cannot be read.
int ReadInt(File file, Key key, int fallback) {
    try {
        return Store().GetInt(file, K(key), fallback);
    } catch (const std::exception& e) {
        engine::Log::Error(K(key) + " cannot be read: " + e.what());
        return fallback;
    }
}

bool ReadBool(File file, const std::string& key, bool fallback) {
    try {
        return Store().GetBool(file, key, fallback);
    } catch (const std::exception& e) {
        engine::Log::Error(key + " cannot be read: " + e.what());
        return fallback;
    }
}

std::string ReadString(File file, const std::string& key, const std::string& fallback) {
    try {
        return Store().GetString(file, key, fallback);
    } catch (const std::exception& e) {
        engine::Log::Error(key + " cannot be read: " + e.what());
        return fallback;
    }
}

// The Save helpers set the value and save its file in one go. Exceptions are not caught here,
// unlike in the Read helpers, so a failing write reaches the caller.
void SaveInt(File file, Key key, int value) {
    Store().SetInt(file, K(key), value).Save(file);
}
void SaveBool(File file, const std::string& key, bool value) {
    Store().SetBool(file, key, value).Save(file);
}
void SaveString(File file, const std::string& key, const std::string& value) {
    Store().SetString(file, key, value).Save(file);
}

// The step is clamped to the table's four entries, so a saved 7 plays at entry 3 and a saved -1 at
// entry 0 instead of reading outside the array.
float StepVolume(const float (&table)[4], int step) {
    return table[std::clamp(step, 0, 3)];
}

// Builds the key of a dialog's seen-flag. A null option leaves the key with the dialog name alone;
// an option adds a second part, so that one dialog can keep separate flags. Reading and saving
// both come through here and must pass the same option to meet the same flag.
std::string DialogKey(const std::string& dialogName, const std::string* option) {
    std::vector<std::string> parts{dialogName};
    if (option) {
        parts.push_back(*option);
    }
    return SaveKey::GetSaveKey(Key::DialogBrowsed, parts);
}

std::string Link(const char* name) {
    return engine::Settings::Current().GetString(std::string("/links/") + name);
}

void RefreshQuests() {
    GameServices::Get<IQuests>().UpdateCanReceive();
}

// The timing state shared by StartWatch, LapTime and StopWatch. It uses the steady clock, so a
// change of the device's time does not distort a measurement.
struct Stopwatch {
    bool running = false;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lap;
};
Stopwatch& Watch() {
    static Stopwatch watch;
    return watch;
}

} // namespace

// ---- item counts ----

void CommonManager::Awake() {
    // These two counters start from the ledger's stored counts, so whoever reads the properties
    // sees the owned amounts from the start. The ledger service must be registered before this
    // runs.
    for (int item : {kItemCandy, kItemHintGlasses}) {
        const int count = GameServices::Get<IItemLedger>().GetItemCount(item);
        _dicItemCount[item] = std::make_unique<engine::ReactiveProperty<int>>(count);
    }
}

// An item without a counter gets one starting at 0, so a reference can be returned for any item
// number. The property is held by unique_ptr, so the reference stays good when the map grows
// later.
engine::ReactiveProperty<int>& CommonManager::ItemCountProperty(int item) {
    auto& counts = Instance()->_dicItemCount;
    auto it = counts.find(item);
    if (it == counts.end()) {
        it = counts.emplace(item, std::make_unique<engine::ReactiveProperty<int>>(0)).first;
    }
    return *it->second;
}

// The amount is added twice on purpose: to the property that is observed in memory and to the
// ledger that keeps the count. Changing only one of them would let the shown and the kept count
// drift apart. A negative addCount takes items away.
void CommonManager::AddItemCount(int item, int addCount) {
    engine::ReactiveProperty<int>& count = ItemCountProperty(item);
    count.SetValue(count.Value() + addCount);
    GameServices::Get<IItemLedger>().AddItemCount(item, addCount);
}

// ---- volumes ----

int CommonManager::GetBgmVolumeScale() {
    // The scale is a step from 0 to 3 and not a loudness; GetBgmVolume looks the loudness up in
    // its table. Until a step is saved, music uses step 1, sound effects step 2 and the voice step
    // 3.
    return ReadInt(File::common, Key::SoundBgmVol, 1);
}
int CommonManager::GetSEVolumeScale() {
    return ReadInt(File::common, Key::SoundSEVol, 2);
}
// The voice plays at full volume until a step is saved, and My Page shows that step.
int CommonManager::GetVoiceVolumeScale() {
    return ReadInt(File::common, Key::SoundVoiceVol, 3);
}
float CommonManager::GetBgmVolume() {
    return StepVolume(kBgmVolume, GetBgmVolumeScale());
}
float CommonManager::GetSEVolume() {
    return StepVolume(kSeVolume, GetSEVolumeScale());
}
float CommonManager::GetVoiceVolume() {
    return StepVolume(kVoiceVolume, GetVoiceVolumeScale());
}

// The step is saved before AudioManager is told, since SetVolume is given only the kind of sound
// and not the new step.
void CommonManager::SaveBgmVolume(int scale) {
    SaveInt(File::common, Key::SoundBgmVol, scale);
    AudioManager::Instance()->SetVolume(Sounds::Bgm);
}
void CommonManager::SaveSEVolume(int scale) {
    SaveInt(File::common, Key::SoundSEVol, scale);
    AudioManager::Instance()->SetVolume(Sounds::SE);
}
void CommonManager::SaveViceVolume(int scale) {
    SaveInt(File::common, Key::SoundVoiceVol, scale);
    AudioManager::Instance()->SetVolume(Sounds::Voice);
}

// ---- notice switches and seen-flags ----

bool CommonManager::IsLocalNotice() {
    return ReadBool(File::common, K(Key::IsLocalNotice), true);
}
void CommonManager::SaveIsLocalNotice(bool isPermit) {
    SaveBool(File::common, K(Key::IsLocalNotice), isPermit);
}
bool CommonManager::IsMidnightNotice() {
    return ReadBool(File::common, K(Key::IsMidnightNotice), true);
}
void CommonManager::SaveIsMidnightNotice(bool isPermit) {
    SaveBool(File::common, K(Key::IsMidnightNotice), isPermit);
}

// Seen-flags belong to the player file, while the notice switches above are kept in the common
// file.
bool CommonManager::IsBrowsedDialog(const std::string& dialogName, const std::string* saveKeyOption) {
    return ReadBool(File::player, DialogKey(dialogName, saveKeyOption), false);
}
void CommonManager::SaveDialogBrowsed(const std::string& dialogName, const std::string* saveKeyOption,
                                      bool browsed) {
    SaveBool(File::player, DialogKey(dialogName, saveKeyOption), browsed);
}

// ---- login days ----

void CommonManager::CheckLoginDateUpdate() {
    // Both sides are cut to the date before they are compared, so only a different day counts, not
    // a different hour. Any difference counts, including a day earlier than the saved one.
    const engine::DateTime today = DateTimeServer::GetDateTime(DateTimeServer::GetNowDay(false)).Date();
    if (today.UnixSeconds() != GetLatestLoginDate().UnixSeconds()) {
        // The new date is saved first, so a second check on the same day, for instance from a
        // DayChanged listener, finds equal dates and does not count the day again.
        SaveLatestLoginDate();
        AddLoginDayCount(1);
        GameEvents::DayChanged().Raise();
    }
}

engine::DateTime CommonManager::GetLatestLoginDate() {
    // On the very first run today is stored as the latest login, so CheckLoginDateUpdate sees no
    // change. That fits the login count, whose fallback is already 1: the first day reads 1 and
    // the next login day makes it 2.
    if (!Store().ContainsKey(File::common, K(Key::LatestLoginDate))) {
        SaveLatestLoginDate();
    }
    return DateTimeServer::GetDateTime(ReadString(File::common, K(Key::LatestLoginDate), "")).Date();
}

void CommonManager::SaveLatestLoginDate() {
    SaveString(File::common, K(Key::LatestLoginDate), DateTimeServer::GetNowDay(false));
}

void CommonManager::AddLoginDayCount(int addCount) {
    // The new count is in the store before the quests are refreshed, so a quest that looks at the
    // login days meets the raised number.
    SaveInt(File::common, Key::LoginDayCount, GetLoginDayCount() + addCount);
    RefreshQuests();
}

int CommonManager::GetLoginDayCount() {
    return ReadInt(File::common, Key::LoginDayCount, 1);
}

engine::DateTime CommonManager::GetLoginBonusLastDate() {
    // The fallback is a date long past, so a player who never took a bonus has a last date that
    // differs from today.
    return DateTimeServer::GetDateTime(ReadString(File::common, K(Key::GetLoginBonusLastDate), "1980-01-01"));
}

void CommonManager::SaveGetLoginBonusLastDate(bool isDebug) {
    SaveString(File::common, K(Key::GetLoginBonusLastDate), DateTimeServer::GetNowDay(isDebug));
}

// ---- terms of service ----

bool CommonManager::IsAgreeTermsOfService() {
    return ReadBool(File::player, K(Key::IsAgreeTermsOfService), false);
}
void CommonManager::AgreeTermsOfService(bool flg) {
    SaveBool(File::player, K(Key::IsAgreeTermsOfService), flg);
}

// ---- time sale ----

engine::DateTime CommonManager::GetTimeSaleEndDateTime() {
    // With no sale ever set, the fallback end lies in the past and IsDuringTimeSale answers false.
    return DateTimeServer::GetDateTime(
        ReadString(File::player, K(Key::ShopTimeSaleEndDateTime), "2019-01-01 23:59:59"));
}

bool CommonManager::IsDuringTimeSale() {
    // The end second itself still belongs to the sale, because a difference of 0 counts.
    return GetTimeSaleEndDateTime().SecondsSince(DateTimeServer::GetNowTime()) >= 0;
}

// The sale ends periodDay days from now at the given clock time: on the 10th, with 2 and
// "23:59:59", it ends on the 12th at 23:59:59. The time text is appended as it is, so it must have
// a form DateTimeServer::GetDateTime can parse.
void CommonManager::SetTimeSaleEndDateTime(int periodDay, const std::string& time,
                                           Constant::TimeSaleType timeSaleType) {
    const engine::DateTime day = DateTimeServer::GetNowTime().AddDays(periodDay);
    // The end is only set here; the SaveInt below saves the same player file, so end and type are
    // written together. Moving the type to another file would leave the end unsaved.
    Store().SetString(File::player, K(Key::ShopTimeSaleEndDateTime), day.ToString("yyyy-MM-dd ") + time);
    SaveInt(File::player, Key::ShopTimeSaleType, static_cast<int>(timeSaleType));
}

void CommonManager::SetTimeSaleEndHour(int periodHour, Constant::TimeSaleType timeSaleType) {
    const engine::DateTime end = DateTimeServer::GetNowTime().AddHours(periodHour);
    // The seconds are fixed at 59, so the sale runs to the close of its last minute: 14:20:05 plus
    // 3 hours gives 17:20:59.
    Store().SetString(File::player, K(Key::ShopTimeSaleEndDateTime), end.ToString("yyyy-MM-dd HH:mm:59"));
    SaveInt(File::player, Key::ShopTimeSaleType, static_cast<int>(timeSaleType));
}

Constant::TimeSaleType CommonManager::GetTimeSaleType() {
    // The saved type is not erased when a sale runs out, so it counts only while the end time has
    // not passed.
    if (!IsDuringTimeSale()) {
        return Constant::TimeSaleType::None;
    }
    const int saved = ReadInt(File::player, Key::ShopTimeSaleType, 0);
    // A saved number that is no member of the enum is read as None instead of being cast to an
    // undefined type.
    return IsEnumMember<Constant::TimeSaleType>(saved) ? static_cast<Constant::TimeSaleType>(saved)
                                                       : Constant::TimeSaleType::None;
}

// Schedules a reminder beforeHour hours before the sale's end and returns whether it did. For an
// end at 20:00 and 3 hours the reminder is due at 17:00; asked at 17:00 or later, the moment has
// gone and nothing is scheduled.
bool CommonManager::SendNotificationBeforeEndOfTimeSale(int beforeHour, bool isDebug) {
    const engine::DateTime end = GetTimeSaleEndDateTime();
    const engine::DateTime now = DateTimeServer::GetNowTime();
    engine::DateTime at = end.AddHours(-beforeHour);
    if (at.SecondsSince(now) <= 0) {
        engine::Log::Info("タイムセール終了" + std::to_string(beforeHour) +
                          "以内なのでおくらない end:" + end.ToString() + " now:" + now.ToString());
        return false;
    }
    // Debug mode moves the reminder to two seconds from now, but only after the check above, so it
    // still needs a sale with enough time left.
    if (isDebug) {
        at = now.AddSeconds(2);
    }
    const std::string title = "⏰距離結束還有" + std::to_string(beforeHour) + "小時";
    const std::string body = "對攻略男角們有幫助的道具限定優惠中！請盡情享受與他的甜蜜對話吧✨";
    engine::Log::Info("end:" + end.ToString() + " notice:" + at.ToString() + " now:" + now.ToString());
    GameServices::Get<INotifications>().ScheduleSaleReminder(title, body, at);
    return true;
}

// ---- date change and title ----

// Through the dialog builder: the definition's layout, then the request's
// title and scrolling text, and the standard buttons bound to its actions.
static bool OpenWithDialogManager(const CommonManager::DialogRequest& request) {
    // The number comes from the request as a plain int, so it is checked before the cast to
    // Dialog::Name.
    if (!IsEnumMember<Dialog::Name>(request.dialogNo)) {
        engine::Log::Error("no dialog " + std::to_string(request.dialogNo));
        return false;
    }
    CustomDialogManager* dialog =
        DialogManager::Instance()->CreateDialog(static_cast<Dialog::Name>(request.dialogNo));
    if (!dialog) {
        return false;
    }
    if (!request.title.empty() && dialog->TxtTitle()) {
        dialog->TxtTitle()->SetText(request.title);
    }
    if (!request.scrollFont.empty() || !request.scrollText.empty()) {
        engine::GameObject* view =
            dialog->AddScrollView(dialog->ImgDialogBase(), "DialogSmallInnerScrollView");
        if (auto* scroll = view ? view->GetComponent<DialogSmallInnerScrollView>() : nullptr) {
            scroll->SetText(request.scrollText);
        }
    }
    // The button actions can outlive the dialog, so they keep a handle that is tested before use
    // and not the raw pointer.
    engine::Handle<CustomDialogManager> handle(dialog);
    // Once a button has closed the dialog, a later tap while it slides out
    // runs nothing: a choice is made (and granted) once.
    auto closed = std::make_shared<bool>(false);
    CommonManager::Closer close = [handle, closed](std::function<void()> after, bool opensDialog) {
        *closed = true;
        if (handle) {
            handle->HideDialog(std::move(after), opensDialog);
        }
    };
    // Wraps a request's action for one button. An empty action stays null and is not wrapped, so
    // the builder can tell that the button has no action. The flag is set only by the closer: an
    // action that does not call it leaves the buttons working, which the nickname dialog relies on
    // when the name is refused.
    auto bind = [close, closed](const CommonManager::ButtonAction& action) -> std::function<void()> {
        if (!action) {
            return nullptr;
        }
        return [action, close, closed] {
            if (!*closed) {
                action(close);
            }
        };
    };
    dialog->AddAction(bind(request.center), bind(request.left), bind(request.right), nullptr);
    // The customizing step runs last, so it finds the texts, scroll view and button actions in
    // place and may change them.
    if (request.customize) {
        request.customize(*dialog);
    }
    return true;
}

// A registered IDialogOpener takes over the request completely, and its result is returned.
// Without one the dialog builder is used.
bool CommonManager::OpenDialog(const DialogRequest& request) {
    if (IDialogOpener* opener = GameServices::Find<IDialogOpener>()) {
        return opener->OpenDialog(request);
    }
    return OpenWithDialogManager(request);
}

bool CommonManager::IsDebugBuild() {
    return GameServices::Get<IDebugGate>().IsDebugBuild();
}

bool CommonManager::ShowDateChangeDialog() {
    if (!DateTimeServer::IsDayChange()) {
        return false;
    }
    DialogRequest request;
    request.dialogNo = kDialogDateChange;
    // The closer is ignored: the only way on from this dialog is back to the title, which tears
    // down the screens.
    request.center = [](const Closer&) { TitleBack(); };
    OpenDialog(request);
    return true;
}

// Returns to the title scene. The event goes out first, while the current screens still exist; the
// teardown and the scene load sit in one step, handed to the fade to run while the screen is
// covered, or run at once when no fade object is found.
void CommonManager::TitleBack() {
    GameEvents::TitleBack().Raise();
    auto middle = [] {
        if (ScreenManager::IsExist()) {
            // The root canvas is reached through the ScreenManager, so it has to be destroyed
            // before the manager itself.
            if (engine::GameObject* root = ScreenManager::Instance()->RootCanvas()) {
                engine::Destroy(root);
            }
            ScreenManager::Destroy();
        }
        if (engine::SceneManager::IsRegistered(kTitleScene)) {
            engine::SceneManager::LoadSceneAsync(kTitleScene);
        } else {
            engine::Log::Error(std::string("scene ") + kTitleScene + " is not registered");
        }
    };
    engine::GameObject* fadeObject = engine::GameObject::FindWithTag(ScreenManager::ScreenFadeTag, true);
    ScreenFade* fade = fadeObject ? fadeObject->GetComponent<ScreenFade>() : nullptr;
    if (!fade) {
        middle();
        return;
    }
    fade->PlayFade(middle, kTitleBackFade, kTitleBackHold, nullptr);
}

// ---- dialogs ----

void CommonManager::ShowShopAttention(std::function<void()> nextAction) {
    const std::string name = "ShopAttention";
    // Once the flag is set this returns without calling nextAction, which runs only from the
    // dialog's button.
    if (IsBrowsedDialog(name, nullptr)) {
        return;
    }
    DialogRequest request;
    request.dialogNo = kDialogShopAttention;
    request.center = [nextAction](const Closer& close) { close(nextAction, false); };
    // The flag is saved only when the dialog did open, so a failed attempt leaves it to be shown
    // the next time.
    if (OpenDialog(request)) {
        SaveDialogBrowsed(name, nullptr, true);
    }
}

// The key does two jobs: it picks the title and names the text fetched from the game record. Keys
// other than these two are logged and open nothing.
void CommonManager::ShowShopIndicationDialog(const std::string& key) {
    std::string title;
    if (key == "act_of_specified_cm_trans") {
        title = "顯示特定商品交易法";
    } else if (key == "payment_services_act") {
        title = "顯示支付服務法";
    } else {
        engine::Log::Error(
            "GameInfoKeyActOfSpecifiedCmTransかGameInfoKeyPaymentServicesActを指定してください");
        return;
    }
    DialogRequest request;
    request.dialogNo = kDialogShopIndication;
    request.title = title;
    request.scrollText = GameServices::Get<IGameRecord>().GetGameText(key);
    request.scrollFont = kScrollTextFont;
    request.center = [](const Closer& close) { close(nullptr, false); };
    OpenDialog(request);
}

void CommonManager::ShowContactDialog() {
    DialogRequest confirm;
    confirm.dialogNo = kDialogContactConfirm;
    confirm.left = [](const Closer& close) { close(nullptr, false); };
    confirm.right = [](const Closer& close) {
        DialogRequest privacy;
        privacy.dialogNo = kDialogContactPrivacyText;
        privacy.scrollText = GameServices::Get<IGameRecord>().GetGameText("privacy_policy");
        privacy.scrollFont = kScrollTextFont;
        privacy.left = [](const Closer& c) { c(nullptr, false); };
        privacy.right = [](const Closer& c) { c([] { GameServices::Get<ISupportMail>().Open(); }, false); };
        // The privacy dialog is opened as the closer's follow-up, not directly, and the true says
        // that another dialog comes after this one.
        close([privacy] { OpenDialog(privacy); }, true);
    };
    OpenDialog(confirm);
}

// The nickname dialog through the dialog builder: the name input in the
// body, the OK rule on every edit, the rule text flashing on a bad name, and
// a confirmation that saves. Both dialogs are named-field requests.
namespace {

// Puts the name input into the built dialog and keeps OK off while it is empty.
void AddNameInput(DialogManager& dialog, engine::Handle<NameInputField>& field) {
    if (engine::Text* first = dialog.GetText(0)) {
        first->SetFont(kNameFont);
    }
    engine::GameObject* inputObject = engine::Templates::Instantiate(
        std::string(DialogManager::TemplateDirectory) + "NameInputField", dialog.ImgDialogBase());
    NameInputField* input = inputObject ? inputObject->GetComponent<NameInputField>() : nullptr;
    BaseButton* ok = dialog.GetButton("CenterInDialog");
    if (!input || !ok) {
        engine::Log::Error("NameChange: no name input or OK button");
        return;
    }
    // The caller's handle is filled only when both the input and the OK button were found. If it
    // stays empty, the OK action of the name dialog does nothing.
    field = engine::Handle<NameInputField>(input);
    engine::Handle<NameInputField> weakField(input);
    engine::Handle<BaseButton> okHandle(ok);
    if (engine::InputField* raw = input->InputField()) {
        // The listener holds handles and tests them on every edit, because input or button may be
        // gone by then.
        raw->OnValueChanged().AddListener(*input, [weakField, okHandle](const std::string&) {
            if (weakField && okHandle && weakField->InputField() && okHandle->GetButton()) {
                CommonManager::OnValueChanged(*weakField->InputField(), *okHandle->GetButton());
            }
        });
        // Listeners hear only of later edits, so the rule is applied once by hand to give OK the
        // right state for the text already there.
        if (ok->GetButton()) {
            CommonManager::OnValueChanged(*raw, *ok->GetButton());
        }
    }
}

// "Is this name right?": yes saves it and closes both dialogs, then action.
void OpenNameConfirm(const std::string& name, engine::Handle<NameInputField> field,
                     CommonManager::Closer closeNameDialog, std::function<void()> action) {
    DialogRequest confirm;
    confirm.dialogNo = static_cast<int>(Dialog::Name::NameChangeConfirm);
    confirm.customize = [name](DialogManager& dialog) {
        // Named apart from the name dialog it opens above.
        dialog.GetGameObject()->SetName("NameChangeConfirm");
        if (engine::Text* text = dialog.GetText(1)) {
            text->SetText(name);
            text->SetFont(kNameFont);
        }
    };
    confirm.left = [](const CommonManager::Closer& close) { close(nullptr, false); };
    confirm.right = [field, closeNameDialog, action](const CommonManager::Closer& close) {
        // The name is read from the input, so it is saved before the name dialog that holds the
        // input is closed. The follow-up action is given to the second close, so it is passed on
        // once.
        if (field) {
            field->SaveName();
        }
        closeNameDialog(nullptr, false);
        close(action, false);
    };
    CommonManager::OpenDialog(confirm);
}

} // namespace

static void OpenNameChangeWithDialogManager(std::function<void()> action) {
    // These three are shared because the request is filled in before the dialog exists: the
    // customizing step stores the handles, and the OK action reads them later.
    auto field = std::make_shared<engine::Handle<NameInputField>>();
    auto flashing = std::make_shared<bool>(false);
    auto ruleText = std::make_shared<engine::Handle<engine::Text>>();
    DialogRequest request;
    request.dialogNo = CommonManager::kDialogNameChange;
    request.customize = [field, ruleText](DialogManager& dialog) {
        AddNameInput(dialog, *field);
        *ruleText = engine::Handle<engine::Text>(dialog.GetText(1));
    };
    request.center = [field, flashing, ruleText, action](const CommonManager::Closer& close) {
        // Taps are ignored while the rule text flashes, so flashes do not overlap; the flash's end
        // callback clears the flag.
        if (*flashing || !*field) {
            return;
        }
        const std::string result = (*field)->IsValidate();
        if (result == NameInputField::Success) {
            // The name dialog stays open under the confirmation. Its closer is passed along, so
            // answering no returns to the input and answering yes closes both.
            OpenNameConfirm((*field)->Text(), *field, close, action);
        } else if (result == NameInputField::RuleText && *ruleText) {
            *flashing = true;
            Utility::TextFlash(**ruleText, {1.0f, 0.0f, 0.0f, 1.0f}, 2, [flashing] { *flashing = false; });
        }
    };
    CommonManager::OpenDialog(request);
}

void CommonManager::ShowNameChangeDialog(std::function<void()> action) {
    OpenNameChangeWithDialogManager(std::move(action));
}

void CommonManager::ShowOfficialTwitterDialog() {
    GameEvents::OfficialSnsDialogShown().Raise();
    DialogRequest request;
    request.dialogNo = kDialogOfficialTwitter;
    // The second image shows the reward: gone once it was granted; else the
    // image group sits in front of the texts and buttons.
    request.customize = [](DialogManager& dialog) {
        if (GameServices::Get<ISnsRewards>().IsOfficialSnsRewarded()) {
            if (engine::Image* reward = dialog.GetImage(1)) {
                reward->GetGameObject()->SetActive(false);
            }
        } else if (engine::GameObject* images = dialog.Images()) {
            images->SetSiblingIndex(kOfficialTwitterImagesSibling);
        }
    };
    request.center = [](const Closer& close) {
        close(nullptr, false);
        ISnsRewards& rewards = GameServices::Get<ISnsRewards>();
        // The reward is checked again at the tap, so it is granted once however often the dialog
        // is opened. The link opens either way.
        if (!rewards.IsOfficialSnsRewarded()) {
            rewards.GrantOfficialSnsReward();
        }
        GameEvents::OfficialSnsTapped().Raise();
        platform::Services::Intents().OpenLink(GetOfficialSnsUrl());
    };
    OpenDialog(request);
}

// Keeps a button in step with an input: an empty text disables it and dims its label to alpha 0.6,
// any other text enables it. The enabling branch runs only when the button is off, so typing
// further characters changes nothing.
void CommonManager::OnValueChanged(engine::InputField& inputField, engine::Button& button) {
    engine::GameObject* labelObject = button.GetGameObject()->Find("Wrapper/Text");
    engine::Text* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr;
    if (inputField.GetText().empty()) {
        button.SetInteractable(false);
        if (label) {
            label->SetColor({1.0f, 1.0f, 1.0f, 0.6f});
        }
    } else if (!button.Interactable()) {
        button.SetInteractable(true);
        if (label) {
            label->SetColor(engine::Color::White());
        }
    }
}

// ---- links and sharing ----

std::string CommonManager::GetStoreUrl() {
    return GetStoreUrlGooglePlay();
}
std::string CommonManager::GetStoreUrlGooglePlay() {
    return Link("storeGooglePlay");
}
std::string CommonManager::GetStoreUrlAppStore() {
    return Link("storeAppStore");
}
std::string CommonManager::GetStoreUrlProfile() {
    return Link("storeProfile");
}
std::string CommonManager::GetStoreUrlSNS() {
    return Link("storeSns");
}
std::string CommonManager::GetOfficialSnsUrl() {
    return engine::Settings::Current().GetString("/zund/officialSnsUrl");
}

std::string CommonManager::ShareImagePath() {
    return engine::AppPaths::CacheDir() + "/shareimage.png";
}

void CommonManager::ShareToSNS(const std::string& text, const std::shared_ptr<engine::Sprite>& sprite,
                               std::function<void()> callback, std::function<void()> ios_callBack) {
    (void)ios_callBack;
    const std::string path = ShareImagePath();
    std::error_code ec;
    // The error_code overload keeps a failure from throwing; the share then goes on without a
    // picture.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    bool written = false;
    if (sprite && sprite->texture) {
        written = sprite->texture->SavePng(path);
    }
    if (!written) {
        // Opening with trunc leaves an empty file when no picture was written, so the path exists
        // and the image of an earlier share is not sent again.
        std::ofstream(path, std::ios::binary | std::ios::trunc);
    }
    platform::Services::Share().Share(text, "", path);
    // The caller's callback comes without an owner; the count is kept in the
    // save store, which outlives every object.
    engine::TweenManager::Default().DelayedCall(
        engine::Owner::None(), kShareCallbackDelay,
        [callback] {
            if (callback) {
                callback();
            }
            ShareToSNSCallback();
        },
        true);
}

void CommonManager::ShareToSNSCallback() {
    AddShareCount(1);
}

void CommonManager::AddShareCount(int addCount) {
    // Saved before the refresh, as with the login days, so that quests can see the new count.
    SaveInt(File::common, Key::ShareCount, GetShareCount() + addCount);
    RefreshQuests();
}

int CommonManager::GetShareCount() {
    return ReadInt(File::common, Key::ShareCount, 0);
}

// ---- platform ----

int CommonManager::GetApiLevel() {
    try {
        return GameServices::Get<IDeviceInfo>().ApiLevel();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        // When the level cannot be had, 0 is returned, which is below every real API level.
        return 0;
    }
}

bool CommonManager::IsNetworkConnecting() {
    return platform::Services::Reachability().IsInternetReachable();
}

bool CommonManager::IsInstalledApp(const std::string& packageName) {
    const bool installed = platform::Services::Intents().IsInstalledApp(packageName);
    if (!installed) {
        engine::Log::Error(packageName + " is not installed");
    }
    return installed;
}

void CommonManager::StartWatch() {
    Stopwatch& w = Watch();
    w.running = true;
    // The lap mark starts together with the start mark, so the first lap is measured from the
    // start.
    w.start = w.lap = std::chrono::steady_clock::now();
}

// Logs the time since the previous lap and moves the mark, while StopWatch measures from the
// start. Laps at 120 ms and 200 ms log 120 and 80; a stop at 250 ms logs 250.
void CommonManager::LapTime(const std::string& label) {
    Stopwatch& w = Watch();
    const auto now = std::chrono::steady_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - w.lap).count();
    w.lap = now;
    engine::Log::Info("Lap-" + label + ":" + std::to_string(ms) + "ms");
}

void CommonManager::StopWatch() {
    Stopwatch& w = Watch();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - w.start)
            .count();
    w.running = false;
    engine::Log::Info("Time:" + std::to_string(ms) + "ms");
}

} // namespace game
