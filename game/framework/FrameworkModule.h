#pragma once

namespace game {

// The framework layer's own parts, registered once at start-up by the
// composition root: the template components of the dialogs and screens and
// the loading scene.
struct FrameworkModule {
    static void Register();
    // Only the template components (tests of the built-in templates).
    static void RegisterComponents();
};

} // namespace game
