#pragma once

#include "game/monetisation/RewardLoadStatus.h"

#include "engine/core/Singleton.h"
#include "engine/core/Vector2.h"
#include "engine/reactive/ReactiveProperty.h"
#include "platform/AdService.h"

#include <functional>
#include <string>

namespace game {

// The ad controller: the bottom banner, the transition rectangle, the
// interstitial and rewarded video in two interchangeable slots, through the
// platform's ads service. It owns the ads-removed flag the screens lay
// themselves out by. Every ad event arrives on the main thread.
class AdMobManager : public engine::Singleton<AdMobManager> {
public:
    GAME_NESTED_ENUM(AdRectangleType, Wait = 0, Transition = 1)
    GAME_NESTED_ENUM(InterstitialType, Default = 0, SubstitutePlay = 1, EventBack = 2, ReadBack = 3,
                     RankUpDialog = 4)

    static constexpr int MaxFailedCount = 30;
    // A failed interstitial or rectangle load is tried again after this many
    // seconds times its failure count (real time), up to MaxFailedCount failures.
    static constexpr float kRetryBaseSeconds = 10.0f;
    static constexpr const char* kSettingTag = "AdMobSetting";

    // ---- Start-up and banner ----
    void InitializeAds();
    void ApplyBanner();
    // Clears the ads for a return to the title.
    void DeleteAds();
    void ShowBanner(bool show);
    // Height of the banner strip in canvas units (of the standard banner at the screen width).
    static int GetBannerHeight();
    static int GetBannerHeight(int screenWidth);

    // ---- Interstitial ----
    bool CanShowInterstitial() const;
    // actionClosed runs once: when the ad closes or fails to open, or at once when none shows.
    void ShowInterstitial(std::function<void()> actionClosed,
                          InterstitialType type = InterstitialType::Default);

    // ---- Rewarded video ----
    bool CanPlayRewardVideo();
    void ShowRewardVideo(std::function<void()> onAdFailedToShow, std::function<void()> onAdOpening,
                         std::function<void()> onAdRewarded, std::function<void()> onAdClosed,
                         std::function<void()> onAdSkip);
    bool IsVideoAdPlaying() const { return _isVideoAdPlaying; }

    // ---- Rectangle ----
    void SettingRectangle(AdRectangleType type);
    bool IsShowRectangle() const { return _showRectangle; }
    // Closes the rectangle as its frame's close button does.
    void CloseRectangle();

    // ---- Flags ----
    engine::ReactiveProperty<bool>& IsDeleteAdProperty() { return _isAdDeleteProperty; }
    bool IsDeleteAds() const { return _isDeleteAds; }
    bool IsInitialized() const { return _isInitialize; }
    bool IsTestMode() const { return _isTestMode; }
    void DeleteAdSwitchDebug();
    RewardLoadStatus LoadStatusMain() const { return main_.status; }
    RewardLoadStatus LoadStatusSub() const { return sub_.status; }
    int InterstitialFailedCount() const { return _countInterstitialFailedToLoad; }
    int RewardFailedCount() const { return _countRewardVideoFailedToLoad; }

    static inline bool _debugIsNotReadyShowInterstitial = false;

private:
    struct Slot {
        const char* name = "";
        platform::AdHandle ad = 0;
        RewardLoadStatus status = RewardLoadStatus::None;
        bool gotReward = false;
    };

    void Setting();
    void SetRewardVideoBgmVolume();
    void RequestBanner();
    void RemoveBanner();
    void RequestInterstitial();
    void OnInterstitialEvent(platform::AdHandle ad, const platform::AdEvent& event);
    void ScheduleInterstitialRetry();
    void RunInterstitialClosed();
    void LoadSlot(Slot& slot);
    void OnSlotEvent(Slot& slot, platform::AdHandle ad, const platform::AdEvent& event);
    bool CanShowSlot(const Slot& slot) const;
    void RequestRectangle();
    void ShowRectangle(AdRectangleType type);
    void RemoveRectangle();
    engine::Vector2 GetRectangleAdSize() const;
    std::string UnitId(const char* kind) const;

    bool _isTestMode = true;
    bool _isTestDevice = false;
    bool _isRewardSubInterstitial = true;
    bool _isInitialize = false;
    bool _isInitializing = false;
    bool _isDeleteAds = false;
    engine::ReactiveProperty<bool> _isAdDeleteProperty{false};
    bool _isVideoAdPlaying = false;

    platform::AdHandle _banner = 0;
    platform::AdHandle _interstitial = 0;
    bool _interstitialLoading = false;
    bool _interstitialRetryPending = false;
    int _countInterstitialFailedToLoad = 0;
    std::function<void()> _callBackInterstitialClosed;

    Slot main_{"Main"};
    Slot sub_{"Sub"};
    int _countRewardVideoFailedToLoad = 0;
    std::function<void()> callBackAdFailedToShow, callBackAdOpening, callBackAdRewarded, callBackAdClosed,
        callbackAdSkip;

    platform::AdHandle _rectangle = 0;
    bool _isLoadedRectangle = false;
    bool _rectangleFailed = false;
    int _countRectangleFailedToLoad = 0;
    bool _showRectangle = false;
    AdRectangleType tempAdType = AdRectangleType::Transition;
    float delayTime1 = 0.0f;
    float delayTime2 = 0.0f;
    engine::Handle<engine::GameObject> _frame;
};

} // namespace game
