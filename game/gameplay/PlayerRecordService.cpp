/*
 * Forwards the calls of IPlayerRecord to the static functions of PlayerManager and keeps no state
 * of its own.
 */
#include "game/gameplay/PlayerRecordService.h"

#include "game/gameplay/PlayerManager.h"

namespace game {

bool PlayerRecordService::IsTutorialFinish() {
    return PlayerManager::IsTutorialFinish();
}
bool PlayerRecordService::IsTimeSale() {
    return PlayerManager::IsTimeSale();
}
void PlayerRecordService::ResumeHeartTimer() {
    PlayerManager::ResumeHeartTimer();
}

} // namespace game
