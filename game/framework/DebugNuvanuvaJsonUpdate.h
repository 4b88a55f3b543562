#pragma once

#include "game/framework/CustomDialogManager.h"

#include "engine/core/Handle.h"

#include <string>

namespace game {

// The tester's update of the scenario configuration (dialog 2): shows when the
// built-in and the downloaded "conf_bgm" were written, and on the centre
// button fetches the configuration archive into the cache folder's "AppJSON",
// where the newest copy wins. Only behind the debug gate.
class DebugNuvanuvaJsonUpdate : public CustomDialogManager {
public:
    static constexpr const char* kUrlSetting = "/debug/nuvanuvaJsonUrl";
    static constexpr const char* kArchivePath = "/app_json/AppJSON42.zip";

    // Makes the builder set the controller up on every dialog 2 it builds.
    static void RegisterSetup();
    // The archive's address: the setting, else the content server's archive.
    static std::string TargetUrl();
    // "yy/MM/dd HH:mm" of a file's last write, local time; "-" when it is missing.
    static std::string WriteTimeText(const std::string& path);

    void Setup(CustomDialogManager& dialogManager);

    void dialogActionCenterInDialog(const Notification& note) override;
    void dialogActionCommonClose(const Notification& note) override;

private:
    void SetMessage(const std::string& text);
    void ShowCloseButton(bool shown);

    std::string _targetUrl;
    engine::Handle<CustomDialogManager> _dialogManager;
};

} // namespace game
