/*
 * Simulates an ad network with timers and in-memory state. Loading starts a countdown that Advance
 * runs down; showing, tapping and closing change the entry in ads_, and fullScreen_ holds the one
 * full-screen ad that is open, or 0. Listeners are not called from here: events go through Post
 * and reach them in Pump. Drawing and hit testing share the same layout functions, so what is
 * drawn is what can be tapped. The state has no lock in this class, so these calls belong on one
 * thread.
 */
#include "platform/DesktopAds.h"

#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

void DesktopAds::Initialize(std::function<void()> onComplete) {
    engine::Log::Info("Desktop ads: placeholders instead of a network");
    // Calling an empty std::function throws, so the task checks done before running it.
    PostTask([done = std::move(onComplete)] {
        if (done) {
            done();
        }
    });
}

AdSize DesktopAds::AdaptiveBannerSize() const {
    // Anchored adaptive banners grow with the width: about 1/6.4 of it,
    // never below the standard 50 nor above 90 units.
    const int width = static_cast<int>(std::lround(screenWidth_ / scale_));
    // At scale 2, 720 pixels are 360 units and give a height of 56; 800 units would give 125 and
    // are cut to 90.
    const int height = std::clamp(static_cast<int>(std::lround(width / 6.4)), 50, 90);
    return {width, height};
}

// A zero or negative size becomes 1, so the layout never works with an empty window.
void DesktopAds::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// One handle keys both the listener in the base class and the entry in ads_, so Destroy has to
// drop both.
AdHandle DesktopAds::Track(AdFormat format, AdSize size, AdPosition position, AdListener listener) {
    const AdHandle handle = NewHandle(std::move(listener));
    Ad ad;
    ad.format = format;
    ad.size = size;
    ad.position = position;
    ads_[handle] = ad;
    return handle;
}

// Only registers the view; its countdown starts with LoadBanner.
AdHandle DesktopAds::CreateBannerView(AdFormat format, const std::string& unitId, AdSize size,
                                      AdPosition position, AdListener listener) {
    (void)unitId;
    return Track(format, size, position, std::move(listener));
}

void DesktopAds::LoadBanner(AdHandle banner) {
    StartLoad(banner);
}

AdHandle DesktopAds::LoadInterstitial(const std::string& unitId, AdListener listener) {
    (void)unitId;
    return LoadFullScreen(AdFormat::Interstitial, std::move(listener));
}

AdHandle DesktopAds::LoadRewarded(const std::string& unitId, AdListener listener) {
    (void)unitId;
    return LoadFullScreen(AdFormat::Rewarded, std::move(listener));
}

// Full-screen ads start loading as soon as they are created. The empty size and the position are
// placeholders, since the layout of these formats uses the whole window.
AdHandle DesktopAds::LoadFullScreen(AdFormat format, AdListener listener) {
    const AdHandle handle = Track(format, {}, AdPosition::Center, std::move(listener));
    StartLoad(handle);
    return handle;
}

// A repeated call restarts the countdown but leaves loaded and visible alone, so a filled banner
// stays on screen while it reloads. An unknown or destroyed handle is ignored.
void DesktopAds::StartLoad(AdHandle ad) {
    auto found = ads_.find(ad);
    if (found == ads_.end()) {
        return;
    }
    found->second.loading = true;
    found->second.loadLeft = kLoadSeconds;
}

// Nothing resets shown, so a full-screen ad can be opened once and the next showing needs a newly
// loaded ad. It also has to wait while another full-screen ad is open.
bool DesktopAds::CanShow(AdHandle ad) const {
    auto found = ads_.find(ad);
    return found != ads_.end() && found->second.loaded && !found->second.shown && fullScreen_ == 0;
}

void DesktopAds::Show(AdHandle ad) {
    auto found = ads_.find(ad);
    if (found == ads_.end()) {
        return;
    }
    Ad& state = found->second;
    // A banner view may be shown before it fills: drawing and tapping also require loaded, so
    // nothing appears early.
    if (IsBannerView(state.format)) {
        state.visible = true;
        return;
    }
    if (!CanShow(ad)) {
        Post(ad, AdEvent{AdEvent::Type::FailedToShow, "Ad is not ready", 0.0, {}, 0, {}});
        return;
    }
    state.shown = true;
    state.videoLeft = state.format == AdFormat::Rewarded ? kRewardedSeconds : 0.0f;
    // Blocks every other full-screen ad until this one is closed or destroyed. The two events
    // below are only queued, so their handlers already see this state.
    fullScreen_ = ad;
    Post(ad, AdEvent::Type::Opened);
    Post(ad, AdEvent::Type::Impression);
}

void DesktopAds::Hide(AdHandle ad) {
    auto found = ads_.find(ad);
    if (found != ads_.end()) {
        found->second.visible = false;
    }
}

void DesktopAds::Destroy(AdHandle ad) {
    ads_.erase(ad);
    // Destroying the open ad frees the screen for another one without posting Closed.
    if (fullScreen_ == ad) {
        fullScreen_ = 0;
    }
    ForgetHandle(ad);
}

void DesktopAds::Advance(float unscaledDeltaTime) {
    // A negative frame time counts as zero, so the countdowns cannot run backwards.
    const float dt = std::max(0.0f, unscaledDeltaTime);
    for (auto& [handle, ad] : ads_) {
        if (ad.loading) {
            ad.loadLeft -= dt;
            if (ad.loadLeft <= 0.0f) {
                ad.loading = false;
                ad.loaded = true;
                // A banner view shows itself once filled, as on the phone.
                ad.visible = IsBannerView(ad.format);
                // Post only queues, so no handler can create or destroy ads while this loop walks
                // the map.
                Post(handle, AdEvent::Type::Loaded);
                if (ad.visible) {
                    Post(handle, AdEvent::Type::Impression);
                }
            }
        }
        // The video counts down only while its ad is open, and rewardEarned limits the reward to
        // one event. With frames of 0.25 seconds the 5 seconds take 20 of them.
        if (handle == fullScreen_ && ad.format == AdFormat::Rewarded && !ad.rewardEarned) {
            ad.videoLeft -= dt;
            if (ad.videoLeft <= 0.0f) {
                ad.videoLeft = 0.0f;
                ad.rewardEarned = true;
                Post(handle, AdEvent{AdEvent::Type::Rewarded, {}, 0.0, {}, 1, "Reward"});
            }
        }
    }
}

// The handle is copied before the field is cleared because the event still needs it. Closing a
// rewarded ad with 2 seconds left posts Closed alone; after the count has ended, Rewarded is
// already queued ahead of it. The entry stays in ads_ until Destroy.
void DesktopAds::CloseFullScreen() {
    const AdHandle ad = fullScreen_;
    fullScreen_ = 0;
    Post(ad, AdEvent::Type::Closed);
}

bool DesktopAds::HandleTap(float x, float y) {
    if (fullScreen_ != 0) {
        auto found = ads_.find(fullScreen_);
        if (found != ads_.end() && PlaceholderOf(fullScreen_, found->second).closeButton.Contains(x, y)) {
            CloseFullScreen();
        }
        return true;
    }
    // The map is walked by rising handle, so where two views overlap the lower handle takes the
    // tap.
    for (const auto& [handle, ad] : ads_) {
        if (ad.visible && ad.loaded && BannerViewRect(ad).Contains(x, y)) {
            Post(handle, AdEvent::Type::Clicked);
            return true;
        }
    }
    return false;
}

bool DesktopAds::HandleBack() {
    if (fullScreen_ == 0) {
        return false;
    }
    CloseFullScreen();
    return true;
}

// In a 720 by 1280 window at scale 2, a 320 by 50 banner at the bottom covers 640 by 100 pixels
// from x 40, y 1180. Any position other than Bottom is centred vertically.
AdPlaceholder::Rect DesktopAds::BannerViewRect(const Ad& ad) const {
    const float width = ad.size.width * scale_;
    const float height = ad.size.height * scale_;
    const float x = (screenWidth_ - width) * 0.5f;
    const float y =
        ad.position == AdPosition::Bottom ? screenHeight_ - height : (screenHeight_ - height) * 0.5f;
    return {x, y, width, height};
}

AdPlaceholder DesktopAds::PlaceholderOf(AdHandle handle, const Ad& ad) const {
    AdPlaceholder placeholder;
    placeholder.handle = handle;
    placeholder.format = ad.format;
    if (IsBannerView(ad.format)) {
        placeholder.area = BannerViewRect(ad);
        placeholder.label = std::string(ad.format == AdFormat::Banner ? "橫幅廣告 " : "矩形廣告 ") +
                            std::to_string(ad.size.width) + "x" + std::to_string(ad.size.height);
        return placeholder;
    }
    const float button = kCloseButtonSize * scale_;
    // At scale 2 the button is 96 pixels wide and the margin 32, which puts its left edge at 592
    // in a 720-pixel window.
    const float margin = button / 3.0f;
    placeholder.area = {0.0f, 0.0f, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    placeholder.closeButton = {screenWidth_ - margin - button, margin, button, button};
    placeholder.rewardEarned = ad.rewardEarned;
    if (ad.format == AdFormat::Interstitial) {
        placeholder.label = "插頁廣告";
    } else {
        // Rounding up keeps the count at 1 until the video really ends: 4.2 reads 5 and 0.3 reads
        // 1. With 2 seconds left the progress is 0.6.
        placeholder.secondsLeft = static_cast<int>(std::ceil(ad.videoLeft));
        placeholder.progress = std::clamp(1.0f - ad.videoLeft / kRewardedSeconds, 0.0f, 1.0f);
        placeholder.label = ad.rewardEarned
                                ? "已獲得獎勵"
                                : "獎勵影片 剩餘 " + std::to_string(placeholder.secondsLeft) + " 秒";
    }
    return placeholder;
}

std::vector<AdPlaceholder> DesktopAds::Placeholders() const {
    std::vector<AdPlaceholder> list;
    // The map is ordered by handle, not by layer, so one pass per format puts banners beneath
    // rectangles whatever order they were created in.
    for (AdFormat layer : {AdFormat::Banner, AdFormat::Rectangle}) {
        for (const auto& [handle, ad] : ads_) {
            if (ad.format == layer && ad.visible && ad.loaded) {
                list.push_back(PlaceholderOf(handle, ad));
            }
        }
    }
    if (auto found = ads_.find(fullScreen_); fullScreen_ != 0 && found != ads_.end()) {
        list.push_back(PlaceholderOf(fullScreen_, found->second));
    }
    return list;
}

void DesktopAds::Draw(AdOverlayDrawer& drawer) const {
    for (const AdPlaceholder& placeholder : Placeholders()) {
        drawer.Draw(placeholder);
    }
}

} // namespace platform
