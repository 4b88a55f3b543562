#pragma once

#include "engine/reactive/IObservable.h"
#include <optional>

namespace game {

// The ad controller (monetisation): the banner strip, the ads-removed flag and the transition
// rectangle. Unregistered: the neutral answers below.
class IAdController {
public:
    virtual ~IAdController() = default;
    // Height of the banner strip in reference pixels; 0 without ads.
    virtual float BannerHeight() { return 0.0f; }
    // The ads-removed flag, delivering its value when subscribed; none without an ad controller.
    virtual std::optional<engine::IObservable<bool>> IsAdDeleteProperty() { return std::nullopt; }
    // The random draw of the transition rectangle ad on a screen change.
    virtual bool IsHitRandomlyShowInterAd() { return false; }
    virtual void ShowTransitionRectangle() {}
    // Start-up of the ad service when the title scene is made (once a run).
    virtual void InitializeAds() {}
    // Puts the banner and the removed flag back to their state: on the way from the title
    // into the game, and after the shop granted the ad-removal unlock.
    virtual void ApplyBanner() {}
};

} // namespace game
