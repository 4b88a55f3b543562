/*
 * Ties the chat component classes to the names under which the component factory knows them.
 * Everything goes through one call, which can be repeated without registering anything twice.
 */
#include "game/gameplay/chat/ChatComponents.h"

#include "game/gameplay/chat/ChoiceRetry.h"
#include "game/gameplay/chat/LimeBackEffect.h"
#include "game/gameplay/chat/LimeChoice.h"
#include "game/gameplay/chat/LimeImageZoom.h"
#include "game/gameplay/chat/LimeKeyboard.h"
#include "game/gameplay/chat/LimeMessage.h"
#include "game/gameplay/chat/LoveGauge.h"
#include "game/gameplay/chat/ResultAnimation.h"
#include "game/gameplay/chat/TalkDetail.h"

#include "engine/assets/ComponentFactory.h"

namespace game {

void ChatComponents::RegisterAll() {
    // LoveGauge stands for the whole group, as it is registered first. If it were registered
    // anywhere else beforehand, the other eight would be skipped.
    if (engine::ComponentFactory::IsRegistered("LoveGauge")) {
        return;
    }
    // The names are plain strings that the compiler does not compare with the classes, so a
    // renamed class needs care here.
    engine::ComponentFactory::Register<LoveGauge>("LoveGauge");
    engine::ComponentFactory::Register<LimeMessage>("LimeMessage");
    engine::ComponentFactory::Register<LimeChoice>("LimeChoice");
    engine::ComponentFactory::Register<LimeKeyboard>("LimeKeyboard");
    engine::ComponentFactory::Register<LimeImageZoom>("LimeImageZoom");
    engine::ComponentFactory::Register<ResultAnimation>("ResultAnimation");
    engine::ComponentFactory::Register<LimeBackEffect>("LimeBackEffect");
    engine::ComponentFactory::Register<ChoiceRetry>("ChoiceRetry");
    engine::ComponentFactory::Register<TalkDetail>("TalkDetail");
}

} // namespace game
