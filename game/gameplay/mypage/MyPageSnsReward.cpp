/*
 * Decides whether a tap on a social page earns the candy, reports it and opens the page. Tap
 * drives the rest: it reads the stored flag through IsTaken, picks the analytics content, grants
 * when due and opens the address PageUrl looks up in the settings.
 */
#include "game/gameplay/mypage/MyPageSnsReward.h"

#include "game/backend/ZundManager.h"
#include "game/framework/seams/AnalyticsEvents.h"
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

const char* MyPageSnsReward::AnalyticsContent(Network network, bool reward) {
    using E = AnalyticsEvents;
    switch (network) {
    case Network::Twitter:
        return reward ? E::OfficialTwitterShareReward : E::OfficialTwitterShare;
    case Network::Facebook:
        return reward ? E::OfficialFacebookShareReward : E::OfficialFacebookShare;
    case Network::Instagram:
        return reward ? E::OfficialInstagramShareReward : E::OfficialInstagramShare;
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
    // An unknown network counts as taken, so Tap would grant nothing for it.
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
    // Read once before SaveTaken changes the stored state; the report, the grant and the return
    // value then agree. A first Facebook tap reports OfficialFacebookShareReward, adds one candy
    // and returns true; the next reports OfficialFacebookShare and returns false.
    const bool reward = !IsTaken(network);
    const nlohmann::json parameters = {{AnalyticsEvents::ParamContent, AnalyticsContent(network, reward)}};
    if (reward) {
        SaveTaken(network);
        PlayerManager::SaveIsGetMyPageSNSReward(MyPageSnsItem::item01);
        PlayerManager::SetMyPageSnsBadgeVisible();
        PlayerManager::SetFooterMyPageBadgeVisible();
        ZundManager::Instance()->AddItemCount(Zund::Item::Candy, 1);
    }
    GameServices::Get<IAnalyticsDispatch>().Send(AnalyticsEvents::Other, parameters);
    platform::Services::Intents().OpenLink(PageUrl(network));
    return reward;
}

std::string MyPageSnsReward::PageUrl(Network network) {
    // Name doubles as the last part of the settings key, for example
    // "/links/officialSnsPages/Twitter", so changing a name also changes the key that is looked
    // up.
    return engine::Settings::Current().GetString(std::string(kPageSettings) + Name(network));
}

} // namespace game
