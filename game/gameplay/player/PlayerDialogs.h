#pragma once

#include "game/backend/Zund.h"
#include "game/framework/ScreenState.h"

#include <functional>
#include <string>

namespace game {

// The dialogs of the player's own progress that the header, the chat, the
// home screen and the tutorial open: using and lacking an item, the heart
// help, the lost-heart help, the review request, the time-sale notice, the
// voice check and the social reward notice. Each opens by number through the
// common dialog opener; a missing definition opens nothing and is logged.
class PlayerDialogs {
public:
    static constexpr int kGetItem = 61;
    static constexpr int kUseItem = 63;
    static constexpr int kNotHaveItem = 64;
    static constexpr int kReviewRequest = 77;
    static constexpr int kReviewRequestPositive = 78;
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
    static constexpr const char* kTextGroupTemplate = "Prefabs/Dialog/TextGroup";
    static constexpr const char* kLayoutHeartsTemplate = "Prefabs/Common/LayoutHearts";
    static constexpr float kUseItemTextGroupY = -70.0f;
    static constexpr float kGetItemTextGroupY = -161.0f;
    static constexpr float kHeaderHandDelay = 0.75f;
    static constexpr float kLostHeartTextY1 = -110.0f;
    static constexpr float kLostHeartTextY2 = -85.0f;

    // The item's picture in the "Shop" atlas (empty for an item without one).
    static std::string ItemPicture(Zund::Item item);
    // The catalogue name as the missing-item text shows it ("Candy" reads "Candies").
    static std::string NotHaveItemName(const std::string& name);

    // Asks to use one item, showing the count now and after; useAction runs
    // once the dialog has gone.
    static bool ShowUseItemDialog(Zund::Item item, std::function<void()> useAction);
    // None of the item is owned: back, or on to the shop.
    static bool ShowNotHaveItemDialog(Zund::Item item);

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
    // After a date story: liked the game? A yes asks for a review on the
    // store page. closeAction runs once, whichever way the player leaves
    // (also at once when the dialog cannot open).
    static bool ShowReviewRequestDateEndAfterDialog(std::function<void()> closeAction);
    // itemCnt candies came with a social-network tap.
    static bool ShowSnsRewardDialog(int itemCnt);
};

} // namespace game
