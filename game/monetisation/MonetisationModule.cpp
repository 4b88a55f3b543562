#include "game/monetisation/MonetisationModule.h"

#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/gameplay/GameplayModule.h"
#include "game/monetisation/AnalyzeSendManager.h"

#include "engine/util/Log.h"

#include <memory>

namespace game {

namespace {

// Lower layers report by name; each name is one sender.
class AnalyticsDispatch : public IAnalyticsDispatch {
public:
    void Send(const std::string& eventName, const nlohmann::json&) override {
        if (eventName == GameplayModule::kOfficialSnsRewardEvent) {
            AnalyzeSendManager::SendOfficialTwitterReward();
            return;
        }
        engine::Log::Warning("analytics: no sender for \"" + eventName + "\"");
    }
};

} // namespace

void MonetisationModule::Register() {
    GameServices::Register<IAnalyticsDispatch>(std::make_shared<AnalyticsDispatch>());
    const engine::LifetimeToken program = GameServices::ProgramToken();
    GameEvents::MainSceneAwake().Subscribe(program, [] { AnalyzeSendManager::SendLogin(); });
    GameEvents::OfficialSnsTapped().Subscribe(program, [] { AnalyzeSendManager::SendLogEventForTwitter(); });
    AnalyzeSendManager::ReportItemUse();
}

} // namespace game
