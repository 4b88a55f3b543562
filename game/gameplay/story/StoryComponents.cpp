/*
 * Ties the story component types to the string names under which the component factory knows them.
 */
#include "game/gameplay/story/StoryComponents.h"

#include "engine/assets/ComponentFactory.h"
#include "game/gameplay/story/CharacterGraphic.h"
#include "game/gameplay/story/DebugEventStart.h"
#include "game/gameplay/story/Eyes.h"
#include "game/gameplay/story/Glyph.h"
#include "game/gameplay/story/StoryMultiEffect.h"
#include "game/gameplay/story/StoryScreen.h"

namespace game {

void StoryComponents::RegisterAll() {
    // One name stands for the whole set, which makes repeated calls harmless. It is registered
    // first below, so registering "StoryScreen" elsewhere beforehand would skip the other five.
    if (engine::ComponentFactory::IsRegistered("StoryScreen")) {
        return;
    }
    engine::ComponentFactory::Register<StoryScreen>("StoryScreen");
    engine::ComponentFactory::Register<CharacterGraphic>("CharacterGraphic");
    engine::ComponentFactory::Register<StoryMultiEffect>("StoryMultiEffect");
    engine::ComponentFactory::Register<Eyes>("Eyes");
    engine::ComponentFactory::Register<Glyph>("Glyph");
    engine::ComponentFactory::Register<DebugEventStart>("DebugEventStart");
}

} // namespace game
