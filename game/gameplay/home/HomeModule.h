#pragma once

namespace game {

// The home screen and the player's own dialogs: the template components
// (the screen "Home", template Prefabs/Screen/Home) and the chat screen's
// tutorial step and review request. Before the story module, which adds its
// player to the chat screen's outlets.
class HomeModule {
public:
    static void RegisterComponents();
    static void Register();
};

} // namespace game
