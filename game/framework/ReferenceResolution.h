#pragma once

namespace game {

// The size the game's canvases are laid out for (tall phones), scaled to the
// screen by each root canvas's scaler.
struct ReferenceResolution {
    static constexpr float Width = 1126.0f;
    static constexpr float Height = 2436.0f;
};

} // namespace game
