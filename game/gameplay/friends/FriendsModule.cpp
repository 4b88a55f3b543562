/*
 * Registers the component classes of the friends screen under the names by which templates refer
 * to them, together with those of the character profile module.
 */
#include "game/gameplay/friends/FriendsModule.h"

#include "game/gameplay/charainfo/CharaInfoModule.h"
#include "game/gameplay/friends/Friend.h"
#include "game/gameplay/friends/FriendContent.h"
#include "game/gameplay/friends/IllustContent.h"
#include "game/gameplay/friends/SpecialIllust.h"

#include "engine/assets/ComponentFactory.h"

namespace game {

void FriendsModule::RegisterComponents() {
    CharaInfoModule::RegisterComponents();
    // The name Friend stands for all four classes: they are registered together, so a repeated
    // call skips the whole block.
    if (!engine::ComponentFactory::IsRegistered("Friend")) {
        engine::ComponentFactory::Register<Friend>("Friend");
        engine::ComponentFactory::Register<FriendContent>("FriendContent");
        engine::ComponentFactory::Register<IllustContent>("IllustContent");
        engine::ComponentFactory::Register<SpecialIllust>("SpecialIllust");
    }
}

void FriendsModule::Register() {
    RegisterComponents();
}

} // namespace game
