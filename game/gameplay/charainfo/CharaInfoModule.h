#pragma once

namespace game {

// The character information views' template components.
struct CharaInfoModule {
    static void Register();
    static void RegisterComponents();
};

} // namespace game
