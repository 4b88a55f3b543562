/*
 * Forwards the calls of the service interface to the player's state and to the panel, keeping
 * nothing itself.
 */
#include "game/gameplay/loginbonus/LoginBonusService.h"

#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/loginbonus/LoginBonus.h"

namespace game {

bool LoginBonusService::CanShow() {
    return PlayerManager::CanShowLoginBonus();
}

void LoginBonusService::Show(std::function<void()> onClosed) {
    LoginBonus::Show(std::move(onClosed));
}

} // namespace game
