/*
 * Connects the gameplay model to the rest of the program in one pass: component types go to the
 * factory, backend lookups go into PlayerManager as callbacks, service objects go to the registry
 * under their interfaces, and two program-wide events are subscribed. PlayerManager thus receives
 * its ad data through functions set here, and nothing is fetched until those functions are called.
 */
#include "game/gameplay/GameplayModule.h"

#include "game/backend/ZundManager.h"
#include "game/framework/NameInputField.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/HomeHelpHearts.h"
#include "game/gameplay/OfficialSnsReward.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/PlayerRecordService.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/mypage/MyPage.h"
#include "game/gameplay/mypage/MyPageHouseAd.h"
#include "game/gameplay/mypage/MyPageSns.h"

#include "engine/assets/ComponentFactory.h"

#include <memory>

namespace game {

void GameplayModule::RegisterComponents() {
    // "MyPage" stands for all three names, because they are registered together. The test lets
    // Register and a template check both call this without registering a component twice.
    if (!engine::ComponentFactory::IsRegistered("MyPage")) {
        engine::ComponentFactory::Register<MyPage>("MyPage");
        engine::ComponentFactory::Register<MyPageHouseAd>("MyPageHouseAd");
        engine::ComponentFactory::Register<MyPageSns>("MyPageSns");
    }
}

void GameplayModule::Register() {
    RegisterComponents();
    // The record's chances and house-ad caps read the backend's ad settings and house ads.
    PlayerManager::Sources sources;
    // The kind arrives as text and must be the name of a Zund::AdType member. Any other text gives
    // kFrequencyUnset without asking the backend.
    sources.frequency = [](const std::string& kind, int index) {
        std::optional<Zund::AdType> type = EnumFromName<Zund::AdType>(kind);
        return type ? ZundManager::Instance()->GetFrequency(*type, index) : PlayerManager::kFrequencyUnset;
    };
    // A null pointer becomes an empty optional. Otherwise the JSON is copied, so the caller's
    // value does not depend on how long the backend keeps its own.
    sources.houseAdInfo = [](Zund::HouseAd houseAd) -> std::optional<nlohmann::json> {
        const nlohmann::json* info = ZundManager::Instance()->GetHouseAdInfo(houseAd);
        return info ? std::optional(*info) : std::nullopt;
    };
    PlayerManager::SetSources(std::move(sources));
    // The nickname dialog reads and saves the player's own name.
    NameInputField::SetNameStore({[] { return PlayerManager::Name(); },
                                  [](const std::string& name) { PlayerManager::SaveName(name); }});
    GameServices::Register<IPlayerRecord>(std::make_shared<PlayerRecordService>());
    GameServices::Register<IHomeHelpDialog>(std::make_shared<HomeHelpHearts>());
    GameServices::Register<ISnsRewards>(std::make_shared<OfficialSnsReward>());
    GameEvents::OfficialSnsDialogShown().Subscribe(GameServices::ProgramToken(),
                                                   [] { PlayerManager::SaveIsShowTwitterDialog(true); });
    // Received or wiped save files: the model is read again from them.
    GameEvents::SaveDataReplaced().Subscribe(GameServices::ProgramToken(), [] {
        // Nothing is loaded here. Dropping the objects is enough, since CharacterManager, for
        // example, is made again on its next use. All three go together, so that none keeps values
        // from the replaced files beside models that read the new ones.
        PlayerManager::Destroy();
        CharacterManager::Destroy();
        TalkManager::Destroy();
    });
}

} // namespace game
