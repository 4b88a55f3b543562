#include "game/gameplay/story/StoryModule.h"

#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IStory.h"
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
}

void StoryModule::RegisterComponents() {
    StoryComponents::RegisterAll();
}

} // namespace game
