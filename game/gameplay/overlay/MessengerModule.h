#pragma once

namespace game {

// The messenger's part of the program: the header, footer and help
// overlays, the message banner, the chat widgets and the chat screen.
class MessengerModule {
public:
    // The template components (tests that build templates call only this).
    static void RegisterComponents();
    // Components, the overlays shown with the main scene and the banner of
    // replies that arrive elsewhere.
    static void Register();
};

} // namespace game
