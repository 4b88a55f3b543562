#pragma once

#include "engine/core/Singleton.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/util/DateTime.h"
#include "game/framework/Constant.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogRequest.h"
#include "game/framework/SceneNames.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Button;
class InputField;
struct Sprite;
} // namespace engine

namespace game {

class DialogManager;

// App-wide services no single screen owns: the return to the title, the
// date-change stop, the time-sale window, volume steps, notice switches,
// dialog seen-flags, login days, links, sharing, the name-change and legal
// dialogs, and an observable count per item. Almost all of it is static;
// the one instance (made on first use, kept across loads) holds the counts.
class CommonManager : public engine::Singleton<CommonManager> {
public:
    // The dialogs these services open, by their Dialog.Name numbers.
    static constexpr int kDialogContactConfirm = static_cast<int>(Dialog::Name::ContactConfirm);
    static constexpr int kDialogContactPrivacyText = static_cast<int>(Dialog::Name::ContactPrivacyText);
    static constexpr int kDialogDateChange = static_cast<int>(Dialog::Name::DateChange);
    static constexpr int kDialogShopIndication = static_cast<int>(Dialog::Name::ShopIndication);
    static constexpr int kDialogNameChange = static_cast<int>(Dialog::Name::NameChange);
    static constexpr int kDialogOfficialTwitter = static_cast<int>(Dialog::Name::OfficialTwitter);
    static constexpr int kOfficialTwitterImagesSibling = 3;
    static constexpr int kDialogShopAttention = static_cast<int>(Dialog::Name::ShopAttention);
    static constexpr const char* kTitleScene = SceneNames::Title;
    static constexpr const char* kScrollTextFont = "Fonts/hiragino-sans-cns-w3";
    // Zund.Item values that have a count (Candy, HintGlasses).
    static constexpr int kItemCandy = 0;
    static constexpr int kItemHintGlasses = 1;

    static constexpr float kBgmVolume[4] = {0.0f, 0.25f, 0.75f, 1.0f};
    static constexpr float kSeVolume[4] = {0.0f, 0.25f, 0.75f, 1.0f};
    static constexpr float kVoiceVolume[4] = {0.0f, 0.25f, 0.75f, 1.0f};

    // The named-field dialog request (DialogRequest.h) under its old names.
    using Closer = DialogCloser;
    using ButtonAction = DialogButtonAction;
    using DialogRequest = game::DialogRequest;

    // Opens a dialog by its request through the dialog builder (or a
    // registered IDialogOpener); false when it could not be opened.
    static bool OpenDialog(const DialogRequest& request);
    // The debug gate: tester controls show while it is open.
    static bool IsDebugBuild();

    // Item counts.
    static engine::ReactiveProperty<int>& ItemCountProperty(int item);
    static void AddItemCount(int item, int addCount);

    // Volumes: steps 0 to 3 map to volumes; a step outside is clamped.
    static float GetBgmVolume();
    static float GetSEVolume();
    static float GetVoiceVolume();
    static int GetBgmVolumeScale();
    static int GetSEVolumeScale();
    static int GetVoiceVolumeScale();
    static void SaveBgmVolume(int scale);
    static void SaveSEVolume(int scale);
    static void SaveViceVolume(int scale);

    // Notification switches.
    static bool IsLocalNotice();
    static void SaveIsLocalNotice(bool isPermit);
    static bool IsMidnightNotice();
    static void SaveIsMidnightNotice(bool isPermit);

    // Dialog seen-flags; an option makes a separate flag.
    static bool IsBrowsedDialog(const std::string& dialogName, const std::string* saveKeyOption);
    static void SaveDialogBrowsed(const std::string& dialogName, const std::string* saveKeyOption,
                                  bool browsed);

    // Login days and the login-bonus date.
    static void CheckLoginDateUpdate();
    static engine::DateTime GetLatestLoginDate();
    static void SaveLatestLoginDate();
    static void AddLoginDayCount(int addCount);
    static int GetLoginDayCount();
    static engine::DateTime GetLoginBonusLastDate();
    static void SaveGetLoginBonusLastDate(bool isDebug);

    // Terms of service.
    static bool IsAgreeTermsOfService();
    static void AgreeTermsOfService(bool flg);

    // Time sale.
    static bool IsDuringTimeSale();
    static void SetTimeSaleEndDateTime(int periodDay, const std::string& time,
                                       Constant::TimeSaleType timeSaleType);
    static void SetTimeSaleEndHour(int periodHour, Constant::TimeSaleType timeSaleType);
    static engine::DateTime GetTimeSaleEndDateTime();
    static Constant::TimeSaleType GetTimeSaleType();
    // True when the reminder was scheduled.
    static bool SendNotificationBeforeEndOfTimeSale(int beforeHour, bool isDebug);

    // Date change and title.
    static bool ShowDateChangeDialog();
    static void TitleBack();

    // Dialogs.
    static void ShowShopAttention(std::function<void()> nextAction);
    static void ShowShopIndicationDialog(const std::string& key);
    static void ShowContactDialog();
    static void ShowNameChangeDialog(std::function<void()> action);
    static void ShowOfficialTwitterDialog();
    // The name dialog's OK rule: off (label at alpha 0.6) while empty.
    static void OnValueChanged(engine::InputField& inputField, engine::Button& button);

    // Links and sharing.
    static std::string GetStoreUrl();
    static std::string GetStoreUrlGooglePlay();
    static std::string GetStoreUrlAppStore();
    static std::string GetStoreUrlProfile();
    static std::string GetStoreUrlSNS();
    static std::string GetOfficialSnsUrl();
    // Writes the image (empty without a sprite) and opens the share sheet;
    // 0.8 s of real time later runs callback and counts the share.
    static void ShareToSNS(const std::string& text, const std::shared_ptr<engine::Sprite>& sprite,
                           std::function<void()> callback, std::function<void()> ios_callBack);
    static void ShareToSNSCallback();
    static void AddShareCount(int addCount);
    static int GetShareCount();
    static std::string ShareImagePath();

    // Platform queries.
    static int GetApiLevel();
    static bool IsAndroid() { return true; }
    static bool IsAndroidDevice() { return true; }
    static bool IsiOS() { return false; }
    static bool IsiOSDevice() { return false; }
    static constexpr bool IsInEditor = false;
    static bool IsNetworkConnecting();
    static bool IsInstalledApp(const std::string& packageName);
    static void OpenSettings() {}

    // Developer timing.
    static void StartWatch();
    static void LapTime(const std::string& label);
    static void StopWatch();

    static constexpr float kShareCallbackDelay = 0.8f;
    static constexpr float kTitleBackFade = 0.2f;
    static constexpr float kTitleBackHold = 1.0f;

protected:
    void Awake() override;

private:
    std::map<int, std::unique_ptr<engine::ReactiveProperty<int>>> _dicItemCount;
};

} // namespace game
