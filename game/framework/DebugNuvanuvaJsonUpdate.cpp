/*
 * Puts a download controller on a debug dialog and drives it from question to result.
 * RegisterSetup hands the dialog builder a callback that adds the component and runs Setup, which
 * shows two write times and binds the centre button. A press travels through the notification
 * centre to dialogActionCenterInDialog, which starts the download and locks the buttons until a
 * callback reports the outcome. Texts and buttons are reached through _dialogManager, the dialog
 * that was built, not through this component's own inherited lookups.
 */
#include "game/framework/DebugNuvanuvaJsonUpdate.h"

#include "game/framework/BaseButton.h"
#include "game/framework/CacheFileManager.h"
#include "game/framework/Dialog.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace game {
namespace {

namespace fs = std::filesystem;

// Used twice: as the key the setup is registered under and as the "dialogID" the centre button
// posts.
constexpr int kDialogNumber = static_cast<int>(Dialog::Name::DebugNuvanuvaJsonUpdate);

} // namespace

void DebugNuvanuvaJsonUpdate::RegisterSetup() {
    CustomDialogManager::RegisterCustomSetup(
        kDialogNumber, [](CustomDialogManager& dialog, const nlohmann::json&, const nlohmann::json&) {
            // With the gate closed the dialog gets no controller, so nothing here binds its centre
            // button.
            if (!DialogManager::IsDebugBuild()) {
                engine::Log::Warning("DebugNuvanuvaJsonUpdate: debug tools are off");
                return;
            }
            dialog.GetGameObject()->AddComponent<DebugNuvanuvaJsonUpdate>()->Setup(dialog);
        });
}

std::string DebugNuvanuvaJsonUpdate::TargetUrl() {
    const std::string url = engine::Settings::Current().GetString(kUrlSetting);
    return url.empty() ? CacheFileManager::DownloadDomain() + kArchivePath : url;
}

std::string DebugNuvanuvaJsonUpdate::WriteTimeText(const std::string& path) {
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing, which leads to
    // "-". A directory has a write time too, so the file type is checked as well.
    const auto written = fs::last_write_time(path, ec);
    if (ec || !fs::is_regular_file(path)) {
        return "-";
    }
    // to_time_t takes only system clock times, and the file clock may count from another epoch,
    // hence the conversion first.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%y/%m/%d %H:%M", &local);
    return text;
}

void DebugNuvanuvaJsonUpdate::Setup(CustomDialogManager& dialogManager) {
    _dialogManager = engine::Handle<CustomDialogManager>(&dialogManager);
    _dialogName = dialogManager.DialogName();
    _targetUrl = TargetUrl();
    AddNotificationObserver(this);
    const std::string builtIn =
        engine::Resources::FindFile("infos/nuvanuva/conf_bgm", {".json"}).value_or("");
    const std::string cached = CacheFileManager::GetCacheFilePath() + "/AppJSON/conf_bgm.json";
    SetMessage("ダウンロードしますか？\n\nRes内" + WriteTimeText(builtIn) + "\nTmp内" +
               WriteTimeText(cached));
    // Nothing else posts the centre notification of this dialog: its button does.
    engine::Handle<DebugNuvanuvaJsonUpdate> self(this);
    // The press may come after this component is gone; the handle then tests false and nothing is
    // posted.
    dialogManager.AddAction(
        [self] {
            if (self) {
                NotificationCenter::Data data{{"dialogID", kDialogNumber}};
                NotificationCenter::DefaultCenter()->PostNotification(self.Get(),
                                                                      "dialogActionCenterInDialog", data);
            }
        },
        nullptr, nullptr, nullptr);
}

// Other dialogs can post under the same notification name, so the ID is checked before anything
// starts.
void DebugNuvanuvaJsonUpdate::dialogActionCenterInDialog(const Notification& note) {
    if (!IsClickDialog(GetParseNotificationDialogID(note)) || !_dialogManager) {
        return;
    }
    // The download can outlast the dialog. Both callbacks hold a handle rather than a bare
    // pointer, and the url is copied for the error text.
    engine::Handle<DebugNuvanuvaJsonUpdate> self(this);
    const std::string url = _targetUrl;
    CacheFileManager::Instance()->DownloadDirectUrl(
        url, false,
        [self] {
            if (self) {
                self->ShowCloseButton(true);
                self->SetMessage("ダウンロード完了");
            }
        },
        [self, url] {
            if (self) {
                self->ShowCloseButton(true);
                self->SetMessage("ダウンロードエラー\n" + url);
            }
        },
        CacheFileManager::DirectContent::Archive);
    // The centre button stays hidden after success and failure alike, so one built dialog starts
    // one download. The close button returns in either callback; a new outcome path must show it
    // again too.
    if (BaseButton* centre = _dialogManager->GetButton("CenterInDialog")) {
        centre->GetGameObject()->SetActive(false);
    }
    ShowCloseButton(false);
    SetMessage("ダウンロード中");
}

void DebugNuvanuvaJsonUpdate::dialogActionCommonClose(const Notification&) {
    // The builder closes the dialog.
}

void DebugNuvanuvaJsonUpdate::SetMessage(const std::string& text) {
    if (engine::Text* message = _dialogManager ? _dialogManager->GetText(0) : nullptr) {
        message->SetText(text);
    }
}

void DebugNuvanuvaJsonUpdate::ShowCloseButton(bool shown) {
    if (BaseButton* close = _dialogManager ? _dialogManager->BtnClose() : nullptr) {
        close->GetGameObject()->SetActive(shown);
    }
}

} // namespace game
