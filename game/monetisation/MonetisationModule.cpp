#include "game/monetisation/MonetisationModule.h"

#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/monetisation/AnalyticsDispatch.h"
#include "game/monetisation/AnalyzeSendManager.h"
#include "game/monetisation/housead/HouseAdWallBlock.h"
#include "game/monetisation/shop/Shop.h"

#include "engine/assets/ComponentFactory.h"

#include <memory>

namespace game {

void MonetisationModule::RegisterComponents() {
    if (!engine::ComponentFactory::IsRegistered("HouseAdWallBlock")) {
        engine::ComponentFactory::Register<HouseAdWallBlock>("HouseAdWallBlock");
        engine::ComponentFactory::Register<Shop>("Shop");
    }
}

void MonetisationModule::Register() {
    RegisterComponents();
    GameServices::Register<IAnalyticsDispatch>(std::make_shared<AnalyticsDispatch>());
    const engine::LifetimeToken program = GameServices::ProgramToken();
    GameEvents::MainSceneAwake().Subscribe(program, [] { AnalyzeSendManager::SendLogin(); });
    GameEvents::OfficialSnsTapped().Subscribe(program, [] { AnalyzeSendManager::SendLogEventForTwitter(); });
    AnalyzeSendManager::ReportItemUse();
}

} // namespace game
