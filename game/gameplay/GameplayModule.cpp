#include "game/gameplay/GameplayModule.h"

#include "game/backend/ZundManager.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IHomeHelpDialog.h"
#include "game/framework/seams/IPlayerRecord.h"
#include "game/framework/seams/ISnsRewards.h"
#include "game/gameplay/PlayerManager.h"

#include <memory>

namespace game {

namespace {

class PlayerRecordService : public IPlayerRecord {
public:
    bool IsTutorialFinish() override { return PlayerManager::IsTutorialFinish(); }
    bool IsTimeSale() override { return PlayerManager::IsTimeSale(); }
    void ResumeHeartTimer() override { PlayerManager::ResumeHeartTimer(); }
};

class HomeHelpHearts : public IHomeHelpDialog {
public:
    std::optional<engine::IObservable<int>> PageProperty() override {
        return PlayerManager::HomeHelpDialogPageProperty().AsObservable();
    }
    std::optional<engine::IObservable<bool>> CloseHeartProperty() override {
        return PlayerManager::CloseHeartInDialogProperty().AsObservable();
    }
};

// The reward dialogs on coming back are the player dialogs' own; the record
// keeps and grants the official account's follow reward.
class OfficialSnsReward : public ISnsRewards {
public:
    bool IsOfficialSnsRewarded() override { return PlayerManager::IsGetTwitterFollowReward(); }
    void GrantOfficialSnsReward() override {
        if (PlayerManager::IsGetTwitterFollowReward()) {
            return;
        }
        ZundManager::Instance()->AddItemCount(Zund::Item::Candy, GameplayModule::kOfficialSnsFollowCandy);
        PlayerManager::SaveIsGetTwitterFollowReward(true);
        GameServices::Get<IAnalyticsDispatch>().Send(GameplayModule::kOfficialSnsRewardEvent,
                                                     nlohmann::json::object());
    }
};

} // namespace

void GameplayModule::Register() {
    GameServices::Register<IPlayerRecord>(std::make_shared<PlayerRecordService>());
    GameServices::Register<IHomeHelpDialog>(std::make_shared<HomeHelpHearts>());
    GameServices::Register<ISnsRewards>(std::make_shared<OfficialSnsReward>());
    GameEvents::OfficialSnsDialogShown().Subscribe(GameServices::ProgramToken(),
                                                   [] { PlayerManager::SaveIsShowTwitterDialog(true); });
}

} // namespace game
