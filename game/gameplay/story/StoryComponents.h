#pragma once

namespace game {

// Registers the story's template components with the component factory.
class StoryComponents {
public:
    static void RegisterAll();
};

} // namespace game
