/*
 * Handles two separate matters: a one-time candy grant for the official account, and pending
 * notices for three network rewards. The object has no fields of its own; what was taken, shown or
 * granted is read from and saved to PlayerManager, so repeated calls are told apart by those
 * flags.
 */
#include "game/gameplay/OfficialSnsReward.h"

#include "game/backend/ZundManager.h"
#include "game/framework/SceneNames.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/player/PlayerDialogs.h"

#include "engine/core/SceneManager.h"

namespace game {

namespace {

// One network's accessors as plain function pointers, so a single loop serves all the rows of
// kNotices. A further network needs only another row.
struct NetworkNotice {
    bool (*taken)();
    bool (*shown)();
    void (*saveShown)(bool);
};

constexpr NetworkNotice kNotices[] = {
    {PlayerManager::IsGetTwitterReward, PlayerManager::IsShowTwitterRewardDialog,
     PlayerManager::SaveIsShowTwitterRewardDialog},
    {PlayerManager::IsGetFacebookReward, PlayerManager::IsShowFacebookRewardDialog,
     PlayerManager::SaveIsShowFacebookRewardDialog},
    {PlayerManager::IsGetInstagramReward, PlayerManager::IsShowInstagramRewardDialog,
     PlayerManager::SaveIsShowInstagramRewardDialog},
};

bool IsOnMyPage() {
    // The order matters: the screen manager's instance is asked for only in the main scene and
    // after IsExist has confirmed it.
    return engine::SceneManager::ActiveSceneName() == SceneNames::Main && ScreenManager::IsExist() &&
           ScreenManager::Instance()->CurrentScreen() == ScreenState::MyPage;
}

} // namespace

void OfficialSnsReward::ShowRewardDialogs() {
    for (const NetworkNotice& notice : kNotices) {
        if (!notice.taken() || notice.shown()) {
            continue;
        }
        if (IsOnMyPage()) {
            PlayerDialogs::ShowSnsRewardDialog(1);
        }
        // Saved whether or not the dialog was opened, so a reward passed over on another screen
        // does not bring up its notice on a later visit to My Page.
        notice.saveShown(true);
    }
}

bool OfficialSnsReward::IsOfficialSnsRewarded() {
    return PlayerManager::IsGetTwitterFollowReward();
}

void OfficialSnsReward::GrantOfficialSnsReward() {
    // A repeated call ends here, before the candy and before the analytics event, so both happen
    // only while the flag is unset.
    if (PlayerManager::IsGetTwitterFollowReward()) {
        return;
    }
    ZundManager::Instance()->AddItemCount(Zund::Item::Candy, kFollowCandy);
    PlayerManager::SaveIsGetTwitterFollowReward(true);
    GameServices::Get<IAnalyticsDispatch>().Send(
        AnalyticsEvents::Other, {{AnalyticsEvents::ParamContent, AnalyticsEvents::OfficialTwitterReward}});
}

} // namespace game
