#include "game/gameplay/charainfo/CharaInfoModule.h"

#include "game/gameplay/charainfo/CharacterProfile.h"
#include "game/gameplay/charainfo/StillDetail.h"
#include "game/gameplay/chat/TalkDetail.h"
#include "game/gameplay/player/VoiceCheckContent.h"

#include "engine/assets/ComponentFactory.h"

namespace game {

void CharaInfoModule::RegisterComponents() {
    if (!engine::ComponentFactory::IsRegistered("CharacterProfile")) {
        engine::ComponentFactory::Register<CharacterProfile>("CharacterProfile");
        engine::ComponentFactory::Register<StillDetail>("StillDetail");
        engine::ComponentFactory::Register<VoiceCheckContent>("VoiceCheckContent");
    }
}

void CharaInfoModule::Register() {
    RegisterComponents();
    // The chat screen opens his profile from a bubble icon and on his chat's
    // first opening; a profile that cannot open still lets the chat go on.
    TalkDetail::SetProfileOpener([](Character character, TalkDetail::Action retry, TalkDetail::Action close) {
        if (!CharacterProfile::CreateDialog(character, std::move(retry), close) && close) {
            close();
        }
    });
}

} // namespace game
