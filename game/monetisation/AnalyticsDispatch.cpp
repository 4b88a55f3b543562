#include "game/monetisation/AnalyticsDispatch.h"

#include "game/gameplay/OfficialSnsReward.h"
#include "game/monetisation/AnalyzeSendManager.h"

#include "engine/util/Log.h"

namespace game {

void AnalyticsDispatch::Send(const std::string& eventName, const nlohmann::json&) {
    if (eventName == OfficialSnsReward::kRewardEvent) {
        AnalyzeSendManager::SendOfficialTwitterReward();
        return;
    }
    engine::Log::Warning("analytics: no sender for \"" + eventName + "\"");
}

} // namespace game
