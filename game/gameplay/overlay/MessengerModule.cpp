/*
 * Connects the messenger's overlays to the rest of the program. Component names are registered
 * first, since templates need them to build their objects; the main scene's awake event then shows
 * the header and footer, and TalkManager receives a presenter that creates the reply banner.
 */
#include "game/gameplay/overlay/MessengerModule.h"

#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/chat/ChatComponents.h"
#include "game/gameplay/overlay/Footer.h"
#include "game/gameplay/overlay/FooterButton.h"
#include "game/gameplay/overlay/Header.h"
#include "game/gameplay/overlay/Help.h"
#include "game/gameplay/overlay/IconHeart.h"
#include "game/gameplay/overlay/LimeNotification.h"
#include "game/gameplay/overlay/UIManager.h"

#include "engine/assets/ComponentFactory.h"

namespace game {

void MessengerModule::RegisterComponents() {
    // "Header" stands for the whole group of six: once it is registered the block is skipped, so a
    // component added here needs no check of its own.
    if (!engine::ComponentFactory::IsRegistered("Header")) {
        engine::ComponentFactory::Register<Header>("Header");
        engine::ComponentFactory::Register<Footer>("Footer");
        engine::ComponentFactory::Register<FooterButton>("FooterButton");
        engine::ComponentFactory::Register<Help>("Help");
        engine::ComponentFactory::Register<IconHeart>("IconHeart");
        engine::ComponentFactory::Register<LimeNotification>("LimeNotification");
    }
    ChatComponents::RegisterAll();
}

void MessengerModule::Register() {
    RegisterComponents();
    GameEvents::MainSceneAwake().Subscribe(GameServices::ProgramToken(), [] {
        UIManager::Show(UI::State::Header);
        UIManager::Show(UI::State::Footer);
    });
    // The presenter ignores the character and the returned banner, which destroys itself when its
    // sequence ends.
    TalkManager::SetBannerPresenter(
        [](Character, std::function<void()> onTap) { LimeNotification::Create(std::move(onTap)); });
}

} // namespace game
