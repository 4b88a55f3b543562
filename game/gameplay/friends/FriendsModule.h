#pragma once

namespace game {

// The friends screen's template components.
struct FriendsModule {
    static void Register();
    static void RegisterComponents();
};

} // namespace game
