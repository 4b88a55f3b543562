/*
 * Makes the login bonus known to the rest of the game: the component types are registered by name
 * first, then the service that opens the panel.
 */
#include "game/gameplay/loginbonus/LoginBonusModule.h"

#include "game/framework/seams/GameServices.h"
#include "game/gameplay/loginbonus/LoginBonus.h"
#include "game/gameplay/loginbonus/LoginBonusService.h"
#include "game/gameplay/loginbonus/ScratchItem.h"

#include "engine/assets/ComponentFactory.h"

#include <memory>

namespace game {

void LoginBonusModule::RegisterComponents() {
    // One name stands for both registrations, so a repeated call leaves the factory as it is.
    if (!engine::ComponentFactory::IsRegistered("LoginBonus")) {
        engine::ComponentFactory::Register<LoginBonus>("LoginBonus");
        engine::ComponentFactory::Register<ScratchItem>("ScratchItem");
    }
}

void LoginBonusModule::Register() {
    RegisterComponents();
    GameServices::Register<ILoginBonus>(std::make_shared<LoginBonusService>());
}

} // namespace game
