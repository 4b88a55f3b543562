/*
 * Forwards the video calls of the seam: rewarded videos go through VideoAdManager, which counts
 * them, while the interstitial and the playing state come straight from AdMobManager.
 */
#include "game/monetisation/VideoAdsService.h"

#include "game/monetisation/AdMobManager.h"
#include "game/monetisation/VideoAdManager.h"

namespace game {

bool VideoAdsService::IsReadyPlayMovie() {
    return VideoAdManager::Instance()->isReadyPlayMovie();
}

void VideoAdsService::PlayMovie(Action finish, Action skip, Action failed) {
    // The seam carries no video type, so these plays share the count of None.
    VideoAdManager::Instance()->playMovie(VideoAdManager::VideoType::None, std::move(finish), std::move(skip),
                                          std::move(failed));
}

bool VideoAdsService::CanShowInterstitial() {
    return AdMobManager::Instance()->CanShowInterstitial();
}

void VideoAdsService::ShowInterstitial(Action onClosed) {
    AdMobManager::Instance()->ShowInterstitial(std::move(onClosed));
}

bool VideoAdsService::IsVideoAdPlaying() {
    // No ad manager means no video is playing.
    return AdMobManager::Exists() && AdMobManager::Instance()->IsVideoAdPlaying();
}

} // namespace game
