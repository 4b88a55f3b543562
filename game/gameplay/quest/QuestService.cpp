/*
 * Forwards the IQuests call to QuestManager, which recomputes the waiting flag.
 */
#include "game/gameplay/quest/QuestService.h"

#include "game/gameplay/quest/QuestManager.h"

namespace game {

void QuestService::UpdateCanReceive() {
    QuestManager::UpdateCanReceiveProperty();
}

} // namespace game
