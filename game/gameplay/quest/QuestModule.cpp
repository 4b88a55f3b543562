/*
 * Registers the quest screen and its row as template components and the quest service behind
 * IQuests.
 */
#include "game/gameplay/quest/QuestModule.h"

#include "game/framework/seams/GameServices.h"
#include "game/gameplay/quest/Quest.h"
#include "game/gameplay/quest/QuestRow.h"
#include "game/gameplay/quest/QuestService.h"

#include "engine/assets/ComponentFactory.h"

#include <memory>

namespace game {

void QuestModule::RegisterComponents() {
    // The check on "Quest" covers both names, so they have to be registered together; a repeated
    // call does nothing.
    if (!engine::ComponentFactory::IsRegistered("Quest")) {
        engine::ComponentFactory::Register<Quest>("Quest");
        engine::ComponentFactory::Register<QuestRow>("QuestRow");
    }
}

void QuestModule::Register() {
    RegisterComponents();
    GameServices::Register<IQuests>(std::make_shared<QuestService>());
}

} // namespace game
