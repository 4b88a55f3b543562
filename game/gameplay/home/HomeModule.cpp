#include "game/gameplay/home/HomeModule.h"

#include "game/gameplay/chat/TalkDetail.h"
#include "game/gameplay/home/Home.h"
#include "game/gameplay/home/HomeCharacter.h"
#include "game/gameplay/player/PlayerDialogs.h"
#include "game/gameplay/player/TutorialScript.h"

#include "engine/assets/ComponentFactory.h"

namespace game {

void HomeModule::RegisterComponents() {
    if (!engine::ComponentFactory::IsRegistered("Home")) {
        engine::ComponentFactory::Register<Home>("Home");
        engine::ComponentFactory::Register<HomeCharacter>("HomeCharacter");
    }
}

void HomeModule::Register() {
    RegisterComponents();
    // The chat screen starts the first-answer step of the tutorial and asks
    // for a review after the fourth and the twelfth date story.
    TalkDetail::Outlets outlets;
    outlets.tutorialStart = [](Tutorial step) { TutorialScript::TutorialStart(step); };
    outlets.reviewRequest = [](TalkDetail::Action after) {
        PlayerDialogs::ShowReviewRequestDateEndAfterDialog(std::move(after));
    };
    TalkDetail::SetOutlets(std::move(outlets));
}

} // namespace game
