#pragma once

#include "game/framework/ScreenState.h"

#include <functional>

namespace game {

// The dialogs of the player's own progress that the home screen and the
// tutorial open: the heart help, the lost-heart help, the time-sale notice
// and the voice check. Each opens by number through the common dialog
// opener; a missing definition opens nothing and is logged.
class PlayerDialogs {
public:
    static constexpr int kConfirmLoveGauge = 34;
    static constexpr int kNotReleaseCharacter = 43;
    static constexpr int kTutorialEnd = 50;
    static constexpr int kTutorialReleaseCharacter = 54;
    static constexpr int kHomeHelp = 65;
    static constexpr int kLostHeart = 67;
    static constexpr int kVoiceCheckConfirm = 80;
    static constexpr int kVoiceCheckDetail = 81;
    static constexpr int kVoiceCheckFinish = 82;
    static constexpr int kTimeSale = 85;
    static constexpr const char* kLostHeartName = "LostHeart";
    static constexpr const char* kTimeSaleName = "TimeSale";
    static constexpr int kTimeSaleHomeSeconds = 14400;

    // The two-page help on sending hearts; closed runs when it closes. False when it could not open.
    static bool ShowHomeHelpDialog(std::function<void()> closed);
    static bool ShowLostHeartDialog();
    static bool IsLostHeartBrowsed();
    static bool CanShowTimeSaleDialog(ScreenState screen);
    static bool ShowTimeSaleDialog(ScreenState screen);
    // "剩下{0}小時" / "剩下{0}分" / "剩下{0}秒" for whole seconds left.
    static std::string TimeSaleLeftText(long long seconds);
    // The voice check; action runs once it is finished or skipped.
    static bool ShowVoiceCheckDialog(std::function<void()> action);
    static bool ShowVoiceCheckDetailDialog(std::function<void()> action);
};

} // namespace game
