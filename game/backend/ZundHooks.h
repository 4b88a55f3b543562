#pragma once

#include <nlohmann/json.hpp>

#include <functional>

namespace game {

// Calls from the backend client into parts of the game that are wired in by
// their own modules (title return, notifications, player record, transfer,
// ad settings, modal busy overlay). Each hook left empty does
// nothing, or answers false.
struct ZundHooks {
    // Common services.
    std::function<void()> titleBack;
    std::function<void()> checkLoginDateUpdate;
    std::function<void(int hoursBefore)> sendTimeSaleEndReminder;
    std::function<void(const std::string& url)> openUrl;
    std::function<void()> openStorePage;
    // Local notifications.
    std::function<void()> cancelAllNotifications;
    // Player record.
    std::function<bool()> isTutorialFinish;
    std::function<bool()> isTimeSale;
    std::function<void()> sendRegularNotifications;
    std::function<void(int shortestDelaySeconds)> sendNewMessageNotifications;
    std::function<void()> resumeHeartTimer;
    // The follow-reward dialogs of the three social services on coming back.
    std::function<void()> showSnsRewardDialogs;
    // The modal busy overlay of the widgets.
    std::function<void()> showConnecting;
    std::function<void()> removeConnecting;
    // Transfer check before a point request: continuation runs when it is
    // done (or at once when no check is needed).
    std::function<void(bool check, bool autoClose, std::function<void()> continuation)>
        checkInheritancedRequest;
    // Ad settings from the "ad_manages" text of the loads.
    std::function<void(const nlohmann::json& adManages)> setAdSettings;
};

} // namespace game
