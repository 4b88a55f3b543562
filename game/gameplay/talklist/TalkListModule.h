#pragma once

namespace game {

// The talk list's template components.
struct TalkListModule {
    static void Register();
    static void RegisterComponents();
};

} // namespace game
