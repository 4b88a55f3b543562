#include "game/gameplay/GameplayModule.h"

#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/HomeHelpHearts.h"
#include "game/gameplay/OfficialSnsReward.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/PlayerRecordService.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/mypage/MyPage.h"

#include "engine/assets/ComponentFactory.h"

#include <memory>

namespace game {

void GameplayModule::RegisterComponents() {
    if (!engine::ComponentFactory::IsRegistered("MyPage")) {
        engine::ComponentFactory::Register<MyPage>("MyPage");
    }
}

void GameplayModule::Register() {
    RegisterComponents();
    GameServices::Register<IPlayerRecord>(std::make_shared<PlayerRecordService>());
    GameServices::Register<IHomeHelpDialog>(std::make_shared<HomeHelpHearts>());
    GameServices::Register<ISnsRewards>(std::make_shared<OfficialSnsReward>());
    GameEvents::OfficialSnsDialogShown().Subscribe(GameServices::ProgramToken(),
                                                   [] { PlayerManager::SaveIsShowTwitterDialog(true); });
    // Received or wiped save files: the model is read again from them.
    GameEvents::SaveDataReplaced().Subscribe(GameServices::ProgramToken(), [] {
        PlayerManager::Destroy();
        CharacterManager::Destroy();
        TalkManager::Destroy();
    });
}

} // namespace game
