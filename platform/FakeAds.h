#pragma once

#include "platform/AdCall.h"
#include "platform/AdService.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace platform {

// The recording ads service of tests. Each load fills or fails as the test
// decides (queued results per format, else the default); events the test
// fires are raised at the next Pump, like the real service's.
class FakeAds : public AdService {
public:
    void Initialize(std::function<void()> onComplete) override;
    void SetApplicationVolume(float volume) override;
    float ApplicationVolume() const override { return volume_; }
    AdSize AdaptiveBannerSize() const override { return bannerSize_; }
    float DeviceScale() const override { return scale_; }

    AdHandle CreateBannerView(AdFormat format, const std::string& unitId, AdSize size, AdPosition position,
                              AdListener listener) override;
    void LoadBanner(AdHandle banner) override;
    AdHandle LoadInterstitial(const std::string& unitId, AdListener listener) override;
    AdHandle LoadRewarded(const std::string& unitId, AdListener listener) override;
    bool CanShow(AdHandle ad) const override;
    void Show(AdHandle ad) override;
    void Hide(AdHandle ad) override;
    void Destroy(AdHandle ad) override;

    // --- Scripting -------------------------------------------------------
    // Initialisation completes at the next Pump unless switched to manual.
    void SetManualInitialize(bool manual) { manualInitialize_ = manual; }
    void CompleteInitialize();
    void SetDefaultFill(bool fill) { defaultFill_ = fill; }
    // The next load of this format fills, or fails with the message.
    void QueueLoadResult(AdFormat format, bool fill, const std::string& error = "No fill");
    // Overrides CanShow for one ad (cleared when it is destroyed).
    void SetCanShow(AdHandle ad, bool canShow);
    void SetAdaptiveBannerSize(AdSize size) { bannerSize_ = size; }
    void SetDeviceScale(float scale) { scale_ = scale; }
    // Raises any event on a live ad at the next Pump.
    void Fire(AdHandle ad, AdEvent event);
    void Fire(AdHandle ad, AdEvent::Type type) { Fire(ad, AdEvent{type, {}, 0.0, {}, 0, {}}); }
    // A full-screen ad as the player sees it: opened, impression, the reward
    // when earned, closed.
    void PlayThrough(AdHandle ad, bool earnReward);

    // --- Reading ---------------------------------------------------------
    const std::vector<AdCall>& Journal() const { return journal_; }
    std::vector<AdCall> Calls(AdCall::Kind kind) const;
    int InitializeCount() const { return initializeCount_; }
    bool IsLoaded(AdHandle ad) const;
    bool IsVisible(AdHandle ad) const;
    bool IsDestroyed(AdHandle ad) const;
    AdFormat FormatOf(AdHandle ad) const;
    // What is on screen now.
    bool IsBannerVisible() const { return AnyVisible(AdFormat::Banner); }
    bool IsRectangleVisible() const { return AnyVisible(AdFormat::Rectangle); }
    AdHandle FullScreenAd() const { return fullScreen_; }
    // The ad of a format last created or loaded (0 when none).
    AdHandle Latest(AdFormat format) const;

private:
    struct Ad {
        AdFormat format = AdFormat::Banner;
        std::string unitId;
        bool loaded = false;
        bool visible = false;
        bool shown = false;
        bool destroyed = false;
        int canShowOverride = -1;
    };

    AdHandle Track(AdFormat format, const std::string& unitId, AdListener listener);
    void StartLoad(AdHandle ad);
    void Record(AdCall call) { journal_.push_back(std::move(call)); }
    // The ad if it is known and not destroyed, with the call recorded; else
    // null and nothing recorded.
    Ad* RecordOnLive(AdCall::Kind kind, AdHandle ad);
    bool AnyVisible(AdFormat format) const;

    std::map<AdHandle, Ad> ads_;
    std::map<AdFormat, std::deque<std::pair<bool, std::string>>> results_;
    std::vector<AdCall> journal_;
    std::function<void()> pendingInitialize_;
    AdHandle fullScreen_ = 0;
    AdSize bannerSize_{360, 56};
    float scale_ = 1.0f;
    float volume_ = 1.0f;
    int initializeCount_ = 0;
    bool manualInitialize_ = false;
    bool defaultFill_ = true;
};

} // namespace platform
