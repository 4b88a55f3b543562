#pragma once

namespace game {

// The full-screen input blocker of screen changes. Every Show is matched by
// one Remove; each Show makes its own blocker, so overlapping changes keep
// input blocked until the last one is done.
class BlockScreen {
public:
    static constexpr const char* TemplatePath = "Prefabs/Screen/BlockCanvas";
    static constexpr const char* ObjectName = "BlockCanvas";

    static void Show();
    // Destroys one blocker; nothing when none is shown.
    static void Remove();
    // Blockers shown and not yet removed.
    static int Count();
};

} // namespace game
