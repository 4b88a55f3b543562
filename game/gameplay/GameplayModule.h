#pragma once

namespace game {

// The gameplay model's own parts, registered once at start-up by the
// composition root: the player record (IPlayerRecord), the hearts of the
// home help (IHomeHelpDialog) and the official account's follow reward
// (ISnsRewards) go to the service registry, and the player record notes
// when the official account's dialog was shown.
struct GameplayModule {
    static void Register();
    // The template components of the module (also for template checks).
    static void RegisterComponents();
};

} // namespace game
