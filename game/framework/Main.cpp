#include "game/framework/Main.h"

#include "game/framework/seams/GameEvents.h"

namespace game {

// The footer and the login request follow GameEvents::MainSceneAwake.
void Main::Awake() {
    GameEvents::MainSceneAwake().Raise();
}

} // namespace game
