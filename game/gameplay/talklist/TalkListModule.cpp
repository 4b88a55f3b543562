#include "game/gameplay/talklist/TalkListModule.h"

#include "game/gameplay/talklist/Talk.h"
#include "game/gameplay/talklist/TalkAdContent.h"
#include "game/gameplay/talklist/TalkContent.h"

#include "engine/assets/ComponentFactory.h"

namespace game {

void TalkListModule::RegisterComponents() {
    if (!engine::ComponentFactory::IsRegistered("Talk")) {
        engine::ComponentFactory::Register<Talk>("Talk");
        engine::ComponentFactory::Register<TalkContent>("TalkContent");
        engine::ComponentFactory::Register<TalkAdContent>("TalkAdContent");
    }
}

void TalkListModule::Register() {
    RegisterComponents();
}

} // namespace game
