/*
 * Runs the game's banner, interstitial, rewarded videos and rectangle on top of the platform's ad
 * service. InitializeAds reads the settings and the purchase state, and Setting then starts the
 * first loads once the service reports ready. Later steps are driven by ad events, which update
 * the handles, load states and failure counts and run the callers' callbacks. A handle of 0 means
 * there is no ad. The ad-delete purchase, held in _isDeleteAds, stops the banner, interstitial and
 * rectangle from showing, but not rewarded videos.
 */
#include "game/monetisation/AdMobManager.h"

#include "game/backend/ZundManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/ResolutionManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/monetisation/AdMobSetting.h"
#include "game/monetisation/AdRectangle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "platform/Services.h"

namespace game {
namespace {

platform::AdService& Ads() {
    return platform::Services::Ads();
}

void Run(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

} // namespace

// Builds a settings path such as "/ads/test/banner", so the test flag has to be read before the
// first request.
std::string AdMobManager::UnitId(const char* kind) const {
    return engine::Settings::Current().GetString(std::string("/ads/") + (_isTestMode ? "test/" : "live/") +
                                                 kind);
}

// ---- Start-up and banner ----

void AdMobManager::InitializeAds() {
    if (engine::GameObject* object = engine::GameObject::FindWithTag(kSettingTag, true)) {
        Ads().SetRaiseEventsOnMainThread(true);
        // These flags are read again on each call, even when the early return below ends it.
        if (const AdMobSetting* setting = object->GetComponent<AdMobSetting>()) {
            _isTestMode = setting->IsTestMode();
            _isTestDevice = setting->IsTestDevice();
            _isRewardSubInterstitial = setting->IsRewardSubInterstitial();
        }
    }
    engine::Log::Error(std::string("_isInitialize:") + (_isInitialize ? "true" : "false"));
    // The second flag covers the time between the call to Initialize and its answer, when another
    // call would start the service twice.
    if (_isInitialize || _isInitializing) {
        return;
    }
    // Set before Initialize, because Setting asks for an interstitial and that request depends on
    // it.
    _isDeleteAds = ZundManager::IsHaveNonConsumable(Zund::NonConsumable::AdDelete);
    _isAdDeleteProperty.SetValue(_isDeleteAds);
    _isInitializing = true;
    // The callback holds a handle instead of a bare pointer, so an answer that arrives after this
    // object is gone does nothing. The ad event callbacks below do the same.
    engine::Handle<AdMobManager> self(this);
    Ads().Initialize([self] {
        if (self) {
            self->Setting();
        }
    });
}

// Two rewarded slots are loaded side by side, so that sub_ can step in while main_ is empty or
// loading.
void AdMobManager::Setting() {
    _isInitializing = false;
    _isInitialize = true;
    RequestInterstitial();
    SetRewardVideoBgmVolume();
    LoadSlot(main_);
    LoadSlot(sub_);
}

// Ads follow the game's music setting: muted music mutes them, any other volume gives them a fixed
// 0.25.
void AdMobManager::SetRewardVideoBgmVolume() {
    if (CommonManager::GetBgmVolume() <= 0.0f) {
        engine::Log::Info("AdMobManager: SetApplicationVolume(0)");
        Ads().SetApplicationVolume(0.0f);
    } else {
        engine::Log::Info("AdMobManager: SetApplicationVolume");
        Ads().SetApplicationVolume(0.25f);
    }
}

// ShowBanner comes here only while there is no banner, so no live view's handle is overwritten. A
// failed load is just logged and the view is kept.
void AdMobManager::RequestBanner() {
    if (_isDeleteAds) {
        RemoveBanner();
        return;
    }
    _banner = Ads().CreateBannerView(
        platform::AdFormat::Banner, UnitId("banner"), Ads().AdaptiveBannerSize(),
        platform::AdPosition::Bottom, [](const platform::AdEvent& event) {
            if (event.type == platform::AdEvent::Type::FailedToLoad) {
                engine::Log::Warning("Banner view failed to load an ad with error : " + event.message);
            }
        });
    Ads().LoadBanner(_banner);
}

// Ad deletion outranks the argument. Otherwise the view is hidden rather than destroyed, so
// showing it again needs no new load; the first show creates it.
void AdMobManager::ShowBanner(bool show) {
    if (_isDeleteAds) {
        RemoveBanner();
    } else if (!show) {
        if (_banner) {
            Ads().Hide(_banner);
        }
    } else if (_banner) {
        Ads().Show(_banner);
    } else {
        RequestBanner();
    }
}

// The handle is cleared along with the view, which makes a second call harmless and lets
// ShowBanner create a new one.
void AdMobManager::RemoveBanner() {
    if (_banner) {
        Ads().Destroy(_banner);
        _banner = 0;
    }
}

void AdMobManager::ApplyBanner() {
    engine::Log::Info("ApplyBanner:バナーの状態を本来の状態に戻す");
    // The purchase is read afresh and published before ShowBanner, which decides by _isDeleteAds.
    _isDeleteAds = ZundManager::IsHaveNonConsumable(Zund::NonConsumable::AdDelete);
    _isAdDeleteProperty.SetValue(_isDeleteAds);
    ShowBanner(!_isDeleteAds);
    // A return to the title may have let the interstitial go; the game wants one again.
    if (_isInitialize && !_interstitial && !_interstitialLoading) {
        RequestInterstitial();
    }
}

// Takes effect at once, without waiting for the next ApplyBanner. The early return keeps the
// clean-up from running again.
void AdMobManager::DeleteAds() {
    if (_isDeleteAds) {
        return;
    }
    engine::Log::Info("DeleteAds");
    _isDeleteAds = true;
    _isAdDeleteProperty.SetValue(true);
    RemoveBanner();
    // The rectangle leaves with the screens it was shown over.
    if (_rectangle) {
        Ads().Hide(_rectangle);
    }
    // Delayed calls from ShowRectangle may still be pending; they test this flag and then show
    // nothing.
    _showRectangle = false;
    if (engine::GameObject* frame = _frame.Get()) {
        engine::Destroy(frame);
    }
    // With _isRewardSubInterstitial set the loaded ad is kept, matching the same exception in
    // RequestInterstitial.
    if (!_isRewardSubInterstitial && _interstitial) {
        Ads().Destroy(_interstitial);
        _interstitial = 0;
    }
}

void AdMobManager::DeleteAdSwitchDebug() {
    ShowBanner(_isAdDeleteProperty.Value());
    _isAdDeleteProperty.SetValue(!_isAdDeleteProperty.Value());
}

// Scales the standard banner to the screen width and then to a layout 640 units wide. For a 320 by
// 50 banner on a 640 pixel screen that is 50 * 640 / 320 * 1 = 100. The early return avoids
// dividing by zero.
int AdMobManager::GetBannerHeight(int screenWidth) {
    if (screenWidth <= 0) {
        return 0;
    }
    const float w = static_cast<float>(screenWidth);
    const platform::AdSize standard = platform::AdService::StandardBannerSize();
    const float height =
        (static_cast<float>(standard.height) * w / static_cast<float>(standard.width)) * (640.0f / w);
    return static_cast<int>(height);
}

int AdMobManager::GetBannerHeight() {
    const int height = GetBannerHeight(engine::UISystem::ScreenWidth());
    engine::Log::Info("banner height " + std::to_string(height));
    return height;
}

// ---- Interstitial ----

void AdMobManager::RequestInterstitial() {
    // Deleted ads need no interstitial unless the reward substitute flag asks for one; one still
    // held is let go.
    if (_isDeleteAds && !_isRewardSubInterstitial) {
        if (_interstitial) {
            Ads().Destroy(_interstitial);
            _interstitial = 0;
        }
        return;
    }
    // An ad held until now is replaced, so callers that want to keep it check _interstitial first.
    if (_interstitial) {
        Ads().Destroy(_interstitial);
        _interstitial = 0;
    }
    // Stops after too many failures, and keeps to one load at a time.
    if (_countInterstitialFailedToLoad >= MaxFailedCount || _interstitialLoading) {
        return;
    }
    _interstitialLoading = true;
    engine::Handle<AdMobManager> self(this);
    // The handle is known once the load call returned; its events come later, from Pump.
    auto pending = std::make_shared<platform::AdHandle>(0);
    *pending =
        Ads().LoadInterstitial(UnitId("interstitial"), [self, pending](const platform::AdEvent& event) {
            if (self) {
                self->OnInterstitialEvent(*pending, event);
            }
        });
}

void AdMobManager::OnInterstitialEvent(platform::AdHandle ad, const platform::AdEvent& event) {
    using Type = platform::AdEvent::Type;
    switch (event.type) {
    case Type::Loaded:
        _interstitialLoading = false;
        _interstitial = ad;
        break;
    case Type::FailedToLoad:
        _interstitialLoading = false;
        ++_countInterstitialFailedToLoad;
        engine::Log::Warning("Interstitial Rewarded ad failed to load with error: " + event.message);
        // The failed ad was never stored in _interstitial, so it is destroyed through the handle
        // from the event.
        Ads().Destroy(ad);
        ScheduleInterstitialRetry();
        break;
    case Type::Opened:
        // The count starts over when an ad is really shown, not when one has loaded, so repeated
        // failures to show also add up to the limit.
        _countInterstitialFailedToLoad = 0;
        break;
    case Type::Closed:
        // The caller's continuation runs before the next load is requested.
        RunInterstitialClosed();
        RequestInterstitial();
        break;
    case Type::FailedToShow:
        engine::Log::Warning("Interstitial ad failed to open full screen content with error : " +
                             event.message);
        ++_countInterstitialFailedToLoad;
        // The continuation runs here too, so a game flow waiting behind the ad goes on although
        // nothing was shown.
        RunInterstitialClosed();
        RequestInterstitial();
        break;
    default:
        break;
    }
}

// The wait grows with the failures: the second one waits twice kRetryBaseSeconds, the third three
// times. Only one retry is pending at a time.
void AdMobManager::ScheduleInterstitialRetry() {
    if (_countInterstitialFailedToLoad >= MaxFailedCount || _interstitialRetryPending) {
        return;
    }
    _interstitialRetryPending = true;
    const float delay = kRetryBaseSeconds * static_cast<float>(_countInterstitialFailedToLoad);
    engine::TweenManager::Default().DelayedCall(
        *this, delay,
        [this] {
            _interstitialRetryPending = false;
            // Another request may have brought an ad during the wait, and asking again would
            // destroy it.
            if (!_interstitial) {
                RequestInterstitial();
            }
        },
        true);
}

void AdMobManager::RunInterstitialClosed() {
    // Moved out and cleared before it runs, so a continuation that shows another interstitial can
    // store its own without losing it afterwards, and none runs twice.
    std::function<void()> closed = std::move(_callBackInterstitialClosed);
    _callBackInterstitialClosed = nullptr;
    Run(closed);
}

bool AdMobManager::CanShowInterstitial() const {
    return _isInitialize && _interstitial && !_debugIsNotReadyShowInterstitial &&
           Ads().CanShow(_interstitial);
}

void AdMobManager::ShowInterstitial(std::function<void()> actionClosed, InterstitialType type) {
    (void)type;
    // A continuation still waiting (its ad never reported a close) goes first.
    RunInterstitialClosed();
    // When no ad can be shown the continuation runs right away, so callers can put their next step
    // in it either way.
    if (!_isInitialize || _isDeleteAds || !CanShowInterstitial()) {
        Run(actionClosed);
        return;
    }
    _callBackInterstitialClosed = std::move(actionClosed);
    Ads().Show(_interstitial);
}

// ---- Rewarded video ----

void AdMobManager::LoadSlot(Slot& slot) {
    engine::Log::Info(std::string("AdMobManager: 読み込み開始（") + slot.name + "）");
    if (slot.ad) {
        Ads().Destroy(slot.ad);
        slot.ad = 0;
    }
    // The failure count is shared by both slots. At the limit the slot stays without an ad and
    // keeps its old status.
    if (_countRewardVideoFailedToLoad >= MaxFailedCount) {
        return;
    }
    // Marked while it loads, so no second load of the slot starts meanwhile.
    slot.status = RewardLoadStatus::Loading;
    engine::Handle<AdMobManager> self(this);
    // The slots are members of this object, so the pointer is valid whenever the handle check in
    // the callback passes.
    Slot* target = &slot;
    auto pending = std::make_shared<platform::AdHandle>(0);
    *pending =
        Ads().LoadRewarded(UnitId("rewarded"), [self, target, pending](const platform::AdEvent& event) {
            if (self) {
                self->OnSlotEvent(*target, *pending, event);
            }
        });
}

void AdMobManager::OnSlotEvent(Slot& slot, platform::AdHandle ad, const platform::AdEvent& event) {
    using Type = platform::AdEvent::Type;
    switch (event.type) {
    case Type::Loaded:
        // A success in either slot clears the shared count.
        _countRewardVideoFailedToLoad = 0;
        slot.ad = ad;
        slot.status = RewardLoadStatus::Complete;
        break;
    case Type::FailedToLoad:
        // No timer retries here; CanPlayRewardVideo starts the next load when it finds this
        // status.
        slot.status = RewardLoadStatus::Failed;
        ++_countRewardVideoFailedToLoad;
        Ads().Destroy(ad);
        engine::Log::Warning(std::string("AdMobManager: 読み込み失敗（") + slot.name +
                             "）: " + event.message);
        engine::Log::Warning("AdMobManager: 広告の読み込みに失敗 回数:" +
                             std::to_string(_countRewardVideoFailedToLoad));
        break;
    case Type::Opened:
        _isVideoAdPlaying = true;
        Run(callBackAdOpening);
        break;
    case Type::Impression:
        // The ad is used up once seen, so CanShowSlot refuses it until LoadSlot has brought a new
        // one.
        slot.status = RewardLoadStatus::None;
        break;
    case Type::Rewarded:
        slot.gotReward = true;
        Run(callBackAdRewarded);
        break;
    case Type::Closed:
        // A close without an earlier Rewarded event counts as a skip. The skip callback runs
        // first, and the closed callback follows in both cases.
        if (!slot.gotReward) {
            Run(callbackAdSkip);
        }
        _isVideoAdPlaying = false;
        Run(callBackAdClosed);
        // Loading the replacement comes last, after the callbacks, and also destroys the ad just
        // shown.
        LoadSlot(slot);
        break;
    case Type::FailedToShow:
        engine::Log::Warning(std::string("AdMobManager: ") + slot.name +
                             " Rewarded ad failed to open full screen content with error : " + event.message);
        _isVideoAdPlaying = false;
        Run(callBackAdFailedToShow);
        LoadSlot(slot);
        break;
    case Type::Paid:
        engine::Log::Info("AdMobManager: 報酬取得 " + std::to_string(event.value) + " " + event.currency +
                          ".");
        break;
    default:
        break;
    }
}

bool AdMobManager::CanShowSlot(const Slot& slot) const {
    // The status alone is not enough: LoadSlot can clear the ad at the failure limit and leave
    // Complete standing, and the service may refuse a loaded ad.
    return slot.status == RewardLoadStatus::Complete && slot.ad && Ads().CanShow(slot.ad);
}

// More than a query: it also restarts failed loads. With main_ failed and sub_ ready, main_ begins
// to load again while the answer is true for sub_. A slot still loading is left alone.
bool AdMobManager::CanPlayRewardVideo() {
    if (!_isInitialize || ResolutionManager::GetNoMovieFlag()) {
        return false;
    }
    if (CanShowSlot(main_)) {
        return true;
    }
    if (main_.status == RewardLoadStatus::Failed) {
        LoadSlot(main_);
    }
    if (sub_.status == RewardLoadStatus::Complete) {
        return CanShowSlot(sub_);
    }
    if (sub_.status == RewardLoadStatus::Failed) {
        LoadSlot(sub_);
    }
    return false;
}

void AdMobManager::ShowRewardVideo(std::function<void()> onAdFailedToShow, std::function<void()> onAdOpening,
                                   std::function<void()> onAdRewarded, std::function<void()> onAdClosed,
                                   std::function<void()> onAdSkip) {
    if (!_isInitialize) {
        return;
    }
    // main_ is preferred. When neither slot can show, none of the callbacks runs and the earlier
    // ones stay in place, so ask CanPlayRewardVideo first.
    Slot* slot = CanShowSlot(main_) ? &main_ : CanShowSlot(sub_) ? &sub_ : nullptr;
    if (!slot) {
        return;
    }
    // Both slots report to this one set of callbacks, which has to be in place before Show raises
    // events.
    callBackAdFailedToShow = std::move(onAdFailedToShow);
    callBackAdOpening = std::move(onAdOpening);
    callBackAdRewarded = std::move(onAdRewarded);
    callBackAdClosed = std::move(onAdClosed);
    callbackAdSkip = std::move(onAdSkip);
    // A reward left from an earlier showing would hide a skip of this one.
    slot->gotReward = false;
    Ads().Show(slot->ad);
}

// ---- Rectangle ----

void AdMobManager::SettingRectangle(AdRectangleType type) {
    if (_isDeleteAds) {
        RemoveRectangle();
        return;
    }
    if (!PlayerManager::IsTutorialFinish()) {
        return;
    }
    // At the failure limit the failed view is kept, and since _rectangle then stays set, no
    // further load starts.
    if (_rectangle && _rectangleFailed && _countRectangleFailedToLoad < MaxFailedCount) {
        // A failed view is replaced by a new load at a later hit.
        Ads().Destroy(_rectangle);
        _rectangle = 0;
        _rectangleFailed = false;
    }
    if (!_rectangle) {
        // The type is remembered for the Loaded event, which shows the rectangle. A call that
        // comes while the view is loading changes nothing.
        tempAdType = type;
        RequestRectangle();
    } else if (_isLoadedRectangle) {
        ShowRectangle(type);
    }
}

void AdMobManager::RequestRectangle() {
    if (_isDeleteAds) {
        RemoveRectangle();
        return;
    }
    engine::Handle<AdMobManager> self(this);
    _rectangle = Ads().CreateBannerView(platform::AdFormat::Rectangle, UnitId("rectangle"),
                                        platform::AdService::MediumRectangleSize(),
                                        platform::AdPosition::Center, [self](const platform::AdEvent& event) {
                                            if (!self) {
                                                return;
                                            }
                                            if (event.type == platform::AdEvent::Type::Loaded) {
                                                self->_countRectangleFailedToLoad = 0;
                                                // Only the first Loaded shows the rectangle; a
                                                // repeated one for the same view just clears the
                                                // failure count.
                                                if (!self->_isLoadedRectangle) {
                                                    self->_isLoadedRectangle = true;
                                                    self->ShowRectangle(self->tempAdType);
                                                    // Set after the first ShowRectangle call, so these
                                                    // delays apply from the next showing on: the frame
                                                    // after 0.5 seconds, the ad after 0.7.
                                                    self->delayTime1 = 0.5f;
                                                    self->delayTime2 = 0.7f;
                                                }
                                            } else if (event.type == platform::AdEvent::Type::FailedToLoad) {
                                                self->_isLoadedRectangle = false;
                                                self->_rectangleFailed = true;
                                                ++self->_countRectangleFailedToLoad;
                                            }
                                        });
    // Hidden until its frame is up.
    Ads().Hide(_rectangle);
    Ads().LoadBanner(_rectangle);
}

void AdMobManager::ShowRectangle(AdRectangleType type) {
    // Already shown or about to be, so no second frame is created.
    if (_showRectangle) {
        return;
    }
    _showRectangle = true;
    engine::TweenManager& tweens = engine::TweenManager::Default();
    tweens.DelayedCall(
        *this, delayTime1,
        [this, type] {
            // The rectangle may have been closed or ads deleted during the delay, so the flag is
            // tested again, here and in the call below.
            if (_showRectangle) {
                _frame = engine::Handle<engine::GameObject>(
                    AdRectangle::Create(type, GetRectangleAdSize(), [this] { CloseRectangle(); }));
            }
        },
        true);
    tweens.DelayedCall(
        *this, delayTime2,
        [this] {
            if (_showRectangle && _rectangle) {
                Ads().Show(_rectangle);
            }
        },
        true);
}

// Hides the view but keeps it loaded, so SettingRectangle can show it again without a request. The
// frame is destroyed and made anew each time.
void AdMobManager::CloseRectangle() {
    _showRectangle = false;
    if (_rectangle) {
        Ads().Hide(_rectangle);
    }
    if (engine::GameObject* frame = _frame.Get()) {
        engine::Destroy(frame);
    }
}

// Unlike CloseRectangle this gives up the view itself and its load state. The failure count is
// kept.
void AdMobManager::RemoveRectangle() {
    if (!_rectangle) {
        return;
    }
    _showRectangle = false;
    _isLoadedRectangle = false;
    _rectangleFailed = false;
    Ads().Destroy(_rectangle);
    _rectangle = 0;
}

engine::Vector2 AdMobManager::GetRectangleAdSize() const {
    const platform::AdSize size = platform::AdService::MediumRectangleSize();
    // At least 1, as the width is divided by below.
    const float width = static_cast<float>(std::max(1, engine::UISystem::ScreenWidth()));
    // Converts the ad's size to pixels and then to a layout 1126 units wide. At device scale 2 on
    // a screen 1126 pixels wide the factor is about 2, so a 300 by 250 ad gets a frame area of
    // about 600 by 500.
    const float factor = Ads().DeviceScale() / width * 1126.0f;
    return {static_cast<float>(size.width) * factor, static_cast<float>(size.height) * factor};
}

} // namespace game
