#pragma once

#include "game/backend/Zund.h"
#include "game/framework/ScreenState.h"

#include "engine/core/Singleton.h"
#include "platform/AnalyticsValue.h"

#include <string>

namespace game {

// The one place the game reports what players do. Each sender writes the
// same fact to the attribution service (when it has a token), the engine's
// analytics and the app analytics, in that order, then any user property.
// Every send is fire-and-forget.
class AnalyzeSendManager : public engine::Singleton<AnalyzeSendManager> {
public:
    static AnalyzeSendManager* Instance();
    // Start-up from the title scene: starts the app-analytics and push service.
    static void Initialized();
    // Reports the player record's item use until the services are reset.
    static void ReportItemUse();

    static void SendLogin();
    static void SendTutorialBegin();
    static void SendTutorialComplete();
    static void SendProgressStoryClear(const std::string& tokenKey, int value);
    static void SendProgressStoryAfter(const std::string& tokenKey, int value);
    static void SendAdvertisement(const std::string& tokenKey, const std::string& content);
    static void SendShare(const std::string& contentType, int itemId);
    static void SendQuest(const std::string& content);
    static void SendItemUse(Zund::Item item, int useCount);
    static void SendShowReviewDialog();
    static void SendMoveReviewPage();
    static void SendTapHouseAd(ScreenState screen, const std::string& link);
    static void SendLogEventForTwitter();
    static void SendOfficialTwitterReward();
    static void SendLogEventForTwitterShare();
    static void SendLogEventForInstagramShare();
    static void SendLogEventForFacebookShare();
    static void SendOfficialTwitterRewardNew();
    static void SendOfficialInstagramReward();
    static void SendOfficialFacebookReward();
    // custom is merged after the sender's own entries; on a repeated name the
    // first entry wins.
    static void SendPriceEvent(double price, const std::string& currency, const std::string& itemName,
                               const std::string& productType, const std::string& tokenKey,
                               const std::string& parameters,
                               const platform::AnalyticsParameters* custom = nullptr);
    static void SendNormalEvent(int status, const std::string& eventName, const std::string& tokenKey,
                                const std::string& parameters,
                                const platform::AnalyticsParameters* custom = nullptr);

private:
    static void Other(const std::string& parameter, const std::string& tokenKey);
};

} // namespace game
