#pragma once

namespace game {

// The story player's module: its template components and its answer to
// IStory (a story is open), registered once at start-up.
struct StoryModule {
    static void Register();
    // Only the template components (tests of the built-in templates).
    static void RegisterComponents();
};

} // namespace game
