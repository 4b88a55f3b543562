#pragma once

#include "engine/reactive/IObservable.h"
#include <nlohmann/json.hpp>
#include <optional>

namespace game {

// The ad controller (monetisation): the banner strip, the ads-removed flag, the transition rectangle
// and the backend's ad settings. Unregistered: the neutral answers below.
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
    // Shows or removes the banner by the ad-removal unlock (after the shop granted it).
    virtual void ApplyBanner() {}
    // The "ad_manages" settings of the backend's start-up loads.
    virtual void SetAdSettings(const nlohmann::json& adManages) { (void)adManages; }
};

} // namespace game
