#pragma once

namespace game {

// Registers the chat widgets and the chat screen as template components.
class ChatComponents {
public:
    static void RegisterAll();
};

} // namespace game
