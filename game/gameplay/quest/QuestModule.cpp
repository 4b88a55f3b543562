#include "game/gameplay/quest/QuestModule.h"

#include "game/framework/seams/GameServices.h"
#include "game/gameplay/quest/QuestService.h"

#include <memory>

namespace game {

void QuestModule::Register() {
    GameServices::Register<IQuests>(std::make_shared<QuestService>());
}

} // namespace game
