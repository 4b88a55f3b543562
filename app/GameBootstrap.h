#pragma once

namespace app {

class DesktopApp;

// Puts the game in place on the desktop host: the desktop stand-ins of the
// phone services (fed with the window's size, presses and frames), the game's
// template components and scenes, and the first scene.
class GameBootstrap {
public:
    static constexpr const char* kMainScene = "MainScene";

    static bool Install(DesktopApp& app);
    // The game's components for templates and its scenes (tests use these too).
    static void RegisterComponents();
    static void RegisterScenes();
};

} // namespace app
