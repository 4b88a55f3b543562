#pragma once

#include "game/framework/seams/IVideoAds.h"

namespace game {

// Rewarded videos and the interstitial of the ad controller, for the screens below it.
class VideoAdsService : public IVideoAds {
public:
    bool IsReadyPlayMovie() override;
    void PlayMovie(Action finish, Action skip, Action failed) override;
    bool CanShowInterstitial() override;
    void ShowInterstitial(Action onClosed) override;
    bool IsVideoAdPlaying() override;
};

} // namespace game
