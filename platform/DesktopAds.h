#pragma once

#include "platform/AdOverlayDrawer.h"
#include "platform/AdPlaceholder.h"
#include "platform/AdService.h"

#include <map>
#include <vector>

namespace platform {

// Ads on the desktop: no network, every load fills after a short delay and
// each ad is a visible placeholder. The banner is a strip of its real height
// at the bottom, the rectangle a centred box, the interstitial a full-screen
// panel with a close button, and the rewarded "video" counts down and earns
// its reward when the count ends; closing it earlier earns nothing.
class DesktopAds : public AdService {
public:
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kCloseButtonSize = 48.0f;

    void Initialize(std::function<void()> onComplete) override;
    void SetApplicationVolume(float volume) override { volume_ = volume; }
    float ApplicationVolume() const override { return volume_; }
    AdSize AdaptiveBannerSize() const override;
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

    // The window in pixels and the pixels per unit (from the display DPI).
    void SetScreenSize(int width, int height);
    void SetDeviceScale(float scale) { scale_ = scale > 0.0f ? scale : 1.0f; }

    // A tap or click in window pixels. True when an ad took it: a full-screen
    // ad takes every tap (its close button closes it), a banner or rectangle
    // the taps on itself.
    bool HandleTap(float x, float y);
    // The back key: closes the full-screen ad on screen. True when one was open.
    bool HandleBack();

    // What is on screen, bottom-most first (banner, rectangle, full screen).
    std::vector<AdPlaceholder> Placeholders() const;
    void Draw(AdOverlayDrawer& drawer) const;

protected:
    void Advance(float unscaledDeltaTime) override;

private:
    struct Ad {
        AdFormat format = AdFormat::Banner;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        bool loading = false;
        float loadLeft = 0.0f;
        bool loaded = false;
        bool visible = false;
        bool shown = false;
        float videoLeft = 0.0f;
        bool rewardEarned = false;
    };

    static bool IsBannerView(AdFormat format) {
        return format == AdFormat::Banner || format == AdFormat::Rectangle;
    }

    AdHandle Track(AdFormat format, AdSize size, AdPosition position, AdListener listener);
    AdHandle LoadFullScreen(AdFormat format, AdListener listener);
    void StartLoad(AdHandle ad);
    void CloseFullScreen();
    AdPlaceholder PlaceholderOf(AdHandle handle, const Ad& ad) const;
    AdPlaceholder::Rect BannerViewRect(const Ad& ad) const;

    std::map<AdHandle, Ad> ads_;
    AdHandle fullScreen_ = 0;
    int screenWidth_ = 720;
    int screenHeight_ = 1280;
    float scale_ = 2.0f;
    float volume_ = 1.0f;
};

} // namespace platform
