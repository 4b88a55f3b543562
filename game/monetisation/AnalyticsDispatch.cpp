#include "game/monetisation/AnalyticsDispatch.h"

#include "game/gameplay/OfficialSnsReward.h"
#include "game/gameplay/loginbonus/LoginBonus.h"
#include "game/gameplay/mypage/MyPageSnsReward.h"
#include "game/gameplay/quest/Quest.h"
#include "game/monetisation/AnalyticsConst.h"
#include "game/monetisation/AnalyzeSendManager.h"

#include "engine/util/Log.h"

namespace game {

void AnalyticsDispatch::Send(const std::string& eventName, const nlohmann::json& parameters) {
    if (eventName == OfficialSnsReward::kRewardEvent) {
        AnalyzeSendManager::SendOfficialTwitterReward();
        return;
    }
    if (eventName == MyPageSnsReward::kRewardEvent || eventName == MyPageSnsReward::kShareEvent) {
        SendMyPageSns(eventName == MyPageSnsReward::kRewardEvent, parameters.value("network", std::string()));
        return;
    }
    if (eventName == LoginBonus::kVideoEvent) {
        AnalyzeSendManager::SendAdvertisement(AnalyticsConst::Token(LoginBonus::kVideoEvent),
                                              LoginBonus::kVideoEvent);
        return;
    }
    if (eventName == Quest::kRewardEvent) {
        const auto content = parameters.find("content");
        if (content != parameters.end() && content->is_string()) {
            AnalyzeSendManager::SendQuest(content->get<std::string>());
        }
        return;
    }
    engine::Log::Warning("analytics: no sender for \"" + eventName + "\"");
}

void AnalyticsDispatch::SendMyPageSns(bool reward, const std::string& network) {
    if (network == "Twitter") {
        reward ? AnalyzeSendManager::SendOfficialTwitterRewardNew()
               : AnalyzeSendManager::SendLogEventForTwitterShare();
    } else if (network == "Facebook") {
        reward ? AnalyzeSendManager::SendOfficialFacebookReward()
               : AnalyzeSendManager::SendLogEventForFacebookShare();
    } else if (network == "Instagram") {
        reward ? AnalyzeSendManager::SendOfficialInstagramReward()
               : AnalyzeSendManager::SendLogEventForInstagramShare();
    } else {
        engine::Log::Warning("analytics: no social network \"" + network + "\"");
    }
}

} // namespace game
