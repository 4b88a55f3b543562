/*
 * Connects the story player to the rest of the game at start-up. Register sets up the template
 * components, publishes the service that tells whether a story is open, and gives the chat screen
 * a callback that creates and starts a StoryScreen.
 */
#include "game/gameplay/story/StoryModule.h"

#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IStory.h"
#include "game/gameplay/chat/TalkDetail.h"
#include "game/gameplay/story/StoryComponents.h"
#include "game/gameplay/story/StoryScreen.h"

#include <memory>

namespace game {
namespace {

class StoryService : public IStory {
public:
    bool IsOpen() override { return StoryScreen::IsExist(); }
};

} // namespace

void StoryModule::Register() {
    RegisterComponents();
    GameServices::Register<IStory>(std::make_shared<StoryService>());
    // A date end on the chat screen plays his date story here.
    TalkDetail::SetStoryPlayer(
        [](engine::GameObject* parent, Character character, bool isReplay, TalkDetail::Action finished) {
            if (StoryScreen* story = StoryScreen::CreateStoryScreen(parent)) {
                story->Init(CharacterNumber(character), 0, isReplay, std::move(finished));
            } else if (finished) {
                // Without a screen nothing else would report the end, so the caller is told at
                // once.
                finished();
            }
        });
}

void StoryModule::RegisterComponents() {
    StoryComponents::RegisterAll();
}

} // namespace game
