#pragma once

#include "game/framework/SceneNames.h"

namespace app {

class DesktopApp;

// The composition root: puts the game in place on the desktop host: the
// desktop stand-ins of the phone services (fed with the window's size,
// presses and frames), each layer's own parts (every module registers its
// components, scenes, services, subscriptions and answers itself) and the
// first scene.
class GameBootstrap {
public:
    static constexpr const char* kMainScene = game::SceneNames::Main;

    static bool Install(DesktopApp& app);
    // Every module's Register, lowest layer first: one line per module.
    static void RegisterModules();
    // The game's components for templates (tests of the built-in templates).
    static void RegisterComponents();
};

} // namespace app
