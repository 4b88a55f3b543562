#pragma once

namespace game {

// The home screen and the player's own dialogs: the template components
// (the screen "Home") and the chat screen's tutorial step and review request. Before the story
// module, which adds its player to the chat screen's outlets.
// The screen's template is Prefabs/Home/Home; the navigator's Home screen
// (Prefabs/Screen/Home) is not made from it yet.
class HomeModule {
public:
    static void RegisterComponents();
    static void Register();
};

} // namespace game
