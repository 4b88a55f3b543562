#include "game/gameplay/OfficialSnsReward.h"

#include "game/backend/ZundManager.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/gameplay/PlayerManager.h"

namespace game {

bool OfficialSnsReward::IsOfficialSnsRewarded() {
    return PlayerManager::IsGetTwitterFollowReward();
}

void OfficialSnsReward::GrantOfficialSnsReward() {
    if (PlayerManager::IsGetTwitterFollowReward()) {
        return;
    }
    ZundManager::Instance()->AddItemCount(Zund::Item::Candy, kFollowCandy);
    PlayerManager::SaveIsGetTwitterFollowReward(true);
    GameServices::Get<IAnalyticsDispatch>().Send(
        AnalyticsEvents::Other, {{AnalyticsEvents::ParamContent, AnalyticsEvents::OfficialTwitterReward}});
}

} // namespace game
