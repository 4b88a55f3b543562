#pragma once

#include "game/framework/ScreenState.h"

namespace engine {
class GameObject;
}

namespace game {

// Makes a screen that is not under the container yet. Unregistered: the
// screen navigator instantiates its template (look it up with
// GameServices::Find).
class IScreenFactory {
public:
    virtual ~IScreenFactory() = default;
    virtual engine::GameObject* CreateScreen(ScreenState screen, engine::GameObject* container) = 0;
};

} // namespace game
