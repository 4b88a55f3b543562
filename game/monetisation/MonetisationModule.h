#pragma once

namespace game {

// The monetisation layer's own parts, registered once at start-up by the
// composition root: the analytics dispatch (IAnalyticsDispatch) and its
// program-long reports (the login at the main scene, the official account's
// taps, the player record's item use).
struct MonetisationModule {
    static void Register();
    // The template components of the module (also for template checks).
    static void RegisterComponents();
};

} // namespace game
