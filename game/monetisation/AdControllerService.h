#pragma once

#include "game/framework/seams/IAdController.h"

namespace game {

// The ad controller as the lower layers see it.
class AdControllerService : public IAdController {
public:
    float BannerHeight() override;
    std::optional<engine::IObservable<bool>> IsAdDeleteProperty() override;
    bool IsHitRandomlyShowInterAd() override;
    void ShowTransitionRectangle() override;
    void InitializeAds() override;
    void ApplyBanner() override;
};

} // namespace game
