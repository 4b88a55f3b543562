/*
 * Passes the ad calls of the lower layers on to AdMobManager, and the random interstitial draw to
 * PlayerManager. It keeps no state, so ad state and call order are governed by those managers.
 */
#include "game/monetisation/AdControllerService.h"

#include "game/gameplay/PlayerManager.h"
#include "game/monetisation/AdMobManager.h"

namespace game {

float AdControllerService::BannerHeight() {
    return static_cast<float>(AdMobManager::GetBannerHeight());
}

// The optional holds an observable on each call here, following the manager's ad-delete property.
std::optional<engine::IObservable<bool>> AdControllerService::IsAdDeleteProperty() {
    return AdMobManager::Instance()->IsDeleteAdProperty().AsObservable();
}

bool AdControllerService::IsHitRandomlyShowInterAd() {
    return PlayerManager::IsHitRandomlyShowInterAd();
}

void AdControllerService::ShowTransitionRectangle() {
    AdMobManager::Instance()->SettingRectangle(AdMobManager::AdRectangleType::Transition);
}

void AdControllerService::InitializeAds() {
    AdMobManager::Instance()->InitializeAds();
}

void AdControllerService::ApplyBanner() {
    AdMobManager::Instance()->ApplyBanner();
}

} // namespace game
