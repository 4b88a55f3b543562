#include "game/monetisation/MonetisationModule.h"

#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/monetisation/AnalyticsDispatch.h"
#include "game/monetisation/AnalyzeSendManager.h"

#include <memory>

namespace game {

void MonetisationModule::Register() {
    GameServices::Register<IAnalyticsDispatch>(std::make_shared<AnalyticsDispatch>());
    const engine::LifetimeToken program = GameServices::ProgramToken();
    GameEvents::MainSceneAwake().Subscribe(program, [] { AnalyzeSendManager::SendLogin(); });
    GameEvents::OfficialSnsTapped().Subscribe(program, [] { AnalyzeSendManager::SendLogEventForTwitter(); });
    AnalyzeSendManager::ReportItemUse();
}

} // namespace game
