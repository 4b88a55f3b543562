#pragma once

#include "game/backend/Zund.h"
#include "game/gameplay/HeartStamina.h"
#include "game/gameplay/MyPageSnsItem.h"
#include "game/gameplay/Tutorial.h"

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "engine/util/DateTime.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace game {

// The player record in the save file player: the nickname, the hearts with
// their 30-second recovery and their maximum raised by permanent upgrades,
// the usage counters, tutorial and voice-check progress, the login-bonus and
// social-reward flags, the My Page badges and the chance tests that decide
// when an ad is offered. Every operation is static and goes through the
// persistent object made on first use; every change is written at once.
class PlayerManager : public engine::Singleton<PlayerManager> {
public:
    // What the record asks of parts that are built above it; each unset one
    // answers the neutral value (no backend entry, no house-ad entry).
    struct Sources {
        // The backend's ad frequency of kind ("VIDEO", "INTERSTITIAL") at
        // index; kFrequencyUnset when the backend did not set it.
        std::function<int(const std::string& kind, int index)> frequency;
        // The backend's house-ad entry for a placement, if any.
        std::function<std::optional<nlohmann::json>(Zund::HouseAd houseAd)> houseAdInfo;
    };
    static void SetSources(Sources sources);

    static constexpr int kFrequencyUnset = -99;
    static constexpr const char* kDefaultFullTime = "1970-01-01 00:00:00";

    static PlayerManager* Instance();
    // Forgets the record; the next use reads it again from the save file.
    static void Destroy();

    // An item was used (item, count): the analytics dispatch reports it.
    static engine::Event<Zund::Item, int>& ItemUsed();

    // Nickname.
    static const std::string& Name();
    static const engine::ReactiveProperty<std::string>& NameProperty();
    static void SaveName(const std::string& name);

    // Hearts.
    static int HeartCount();
    static const engine::ReactiveProperty<int>& HeartCountProperty();
    static int GetMaximumHeart();
    static int GetHaveCountHeartLimitUp();
    static void AddHeartCount(int count);
    static void MinusHeartCount(int count) { AddHeartCount(-count); }
    static void SaveHeartCount(int count);
    static void StartHeartTimer();
    static void ResumeHeartTimer();
    static bool IsHeartTimerRunning();
    static const engine::ReactiveProperty<int>& HeartRecoverTimeSecProperty();
    static engine::DateTime GetHeartMaximumRecoverTime();

    // Items.
    static void UseCandy();
    static void UseHintGlass();

    // Counters.
    static const engine::ReactiveProperty<int>& UseHeartCountProperty();
    static const engine::ReactiveProperty<int>& UseCandyCountProperty();
    // Hint glasses used.
    static const engine::ReactiveProperty<int>& UseCountProperty();
    static const engine::ReactiveProperty<int>& RetryCountProperty();
    static const engine::ReactiveProperty<int>& GameOverCountProperty();
    static void AddRetryCount(int count);
    static void AddGameOverCount(int count);

    // Chance tests on the backend's frequencies.
    static bool IsTimeSale();
    static bool IsHitRandomlyShowMovieRecoveryButton();
    static bool IsHitRandomlyShowMovieRetryButton();
    static bool IsHitRandomlyShowInterAd();
    static int GetShowInterAdWaitTime();

    // Tutorial and voice check.
    static Tutorial GetTutorialProgress();
    static void SaveTutorialProgress(Tutorial step);
    static bool IsTutorialFinish();
    // Marks the tutorial ended now.
    static void SaveTutorialFinish();
    static engine::DateTime GetTutorialFinishDateTime();
    static bool IsVoiceCheckFinish();
    static void SaveVoiceCheckFinish(bool finished);
    // The home-help dialog's page and the dialog-closed flag of its hearts.
    static engine::ReactiveProperty<int>& HomeHelpDialogPageProperty();
    static engine::ReactiveProperty<bool>& CloseHeartInDialogProperty();

    // Login bonus.
    // After the tutorial, on a new calendar day of the game clock (which
    // resets the day's movie step), or on the same day to finish a pending
    // movie step that can still be taken.
    static bool CanShowLoginBonus();
    static int GetChoiceLoginScratchIndex();
    static void SaveChoiceLoginScratchIndex(int index);
    static bool IsLoginScratchSuccessfully();
    static void SaveIsLoginScratchSuccessfully(bool value);
    static bool IsLoginScratchMovieCompleted();
    static void SaveIsLoginScratchMovieCompleted(bool value);
    // Today's six cards in display order, as stored (a JSON text).
    static std::string GetLoginScratchKvp();
    static void SaveLoginScratchKvpArray(const std::string& json);

    // Social rewards.
    static bool IsShowTwitterDialog();
    static void SaveIsShowTwitterDialog(bool value);
    static bool IsGetTwitterFollowReward();
    static void SaveIsGetTwitterFollowReward(bool value);
    static bool IsShowTwitterFollowRewardDialog();
    static void SaveIsShowTwitterFollowRewardDialog(bool value);
    static bool IsGetTwitterReward();
    static void SaveIsGetTwitterReward(bool value);
    static bool IsShowTwitterRewardDialog();
    static void SaveIsShowTwitterRewardDialog(bool value);
    static bool IsGetFacebookReward();
    static void SaveIsGetFacebookReward(bool value);
    static bool IsShowFacebookRewardDialog();
    static void SaveIsShowFacebookRewardDialog(bool value);
    static bool IsGetInstagramReward();
    static void SaveIsGetInstagramReward(bool value);
    static bool IsShowInstagramRewardDialog();
    static void SaveIsShowInstagramRewardDialog(bool value);
    static int IsGetMyPageReward();
    static void SaveIsGetMyPageSNSReward(MyPageSnsItem item);
    static bool CanShowTwitterDialog();

    // Badges. The footer's My Page badge: a social reward or a quest reward waiting.
    static void SetMyPageSnsBadgeVisible();
    static void SetFooterMyPageBadgeVisible();
    static const engine::ReactiveProperty<bool>& MyPageSnsBadgeProperty();
    static const engine::ReactiveProperty<bool>& FooterMyPageBadgeProperty();

    // Older house-ad gate.
    static bool CheckDisplayHouseAd(Zund::HouseAd houseAd);

protected:
    void Awake() override;

private:
    void Load();
    void RunHeartTick();
    void StopHeartTick();
    void BeginHeartTick();
    // Saves the hearts and, with them in the same write, the time they will be full.
    void StoreHearts(int hearts);
    void StoreFullTime();
    static bool IsHitFrequency(const std::string& kind, int index, int fallback, const char* label);
    static int Frequency(const std::string& kind, int index);

    engine::ReactiveProperty<std::string> _name;
    engine::ReactiveProperty<int> _heartCount{0};
    engine::ReactiveProperty<int> _useHeartCount{0};
    engine::ReactiveProperty<int> _useCandyCount{0};
    engine::ReactiveProperty<int> _useHintCount{0};
    engine::ReactiveProperty<int> _retryCount{0};
    engine::ReactiveProperty<int> _gameOverCount{0};
    engine::ReactiveProperty<int> _heartRecoverTimerSec{0};
    engine::ReactiveProperty<int> _homeHelpDialogPage{0};
    engine::ReactiveProperty<bool> _closeTapHeartInDialog{false};
    engine::ReactiveProperty<bool> _myPageSnsBadge{false};
    engine::ReactiveProperty<bool> _footerMyPageBadge{false};

    engine::Subscription heartTick_;
    // The maximum the saved full time was computed with: a maximum raised
    // since then must not turn into free hearts on resume.
    int fullTimeMaximum_ = 0;
};

} // namespace game
