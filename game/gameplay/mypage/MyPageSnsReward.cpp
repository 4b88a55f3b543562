#include "game/gameplay/mypage/MyPageSnsReward.h"

#include "game/backend/ZundManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/gameplay/PlayerManager.h"

#include "platform/Services.h"

#include "engine/util/Settings.h"

namespace game {

const char* MyPageSnsReward::Name(Network network) {
    switch (network) {
    case Network::Twitter:
        return "Twitter";
    case Network::Facebook:
        return "Facebook";
    case Network::Instagram:
        return "Instagram";
    }
    return "";
}

bool MyPageSnsReward::IsTaken(Network network) {
    switch (network) {
    case Network::Twitter:
        return PlayerManager::IsGetTwitterReward();
    case Network::Facebook:
        return PlayerManager::IsGetFacebookReward();
    case Network::Instagram:
        return PlayerManager::IsGetInstagramReward();
    }
    return true;
}

void MyPageSnsReward::SaveTaken(Network network) {
    switch (network) {
    case Network::Twitter:
        PlayerManager::SaveIsGetTwitterReward(true);
        break;
    case Network::Facebook:
        PlayerManager::SaveIsGetFacebookReward(true);
        break;
    case Network::Instagram:
        PlayerManager::SaveIsGetInstagramReward(true);
        break;
    }
}

bool MyPageSnsReward::Tap(Network network) {
    const nlohmann::json parameters = {{"network", Name(network)}};
    const bool reward = !IsTaken(network);
    if (reward) {
        SaveTaken(network);
        PlayerManager::SaveIsGetMyPageSNSReward(MyPageSnsItem::item01);
        PlayerManager::SetMyPageSnsBadgeVisible();
        PlayerManager::SetFooterMyPageBadgeVisible();
        ZundManager::Instance()->AddItemCount(Zund::Item::Candy, 1);
        GameServices::Get<IAnalyticsDispatch>().Send(kRewardEvent, parameters);
    } else {
        GameServices::Get<IAnalyticsDispatch>().Send(kShareEvent, parameters);
    }
    platform::Services::Intents().OpenLink(PageUrl(network));
    return reward;
}

std::string MyPageSnsReward::PageUrl(Network network) {
    return engine::Settings::Current().GetString(std::string(kPageSettings) + Name(network));
}

} // namespace game
