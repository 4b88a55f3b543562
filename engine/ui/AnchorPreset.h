#pragma once

namespace engine {

// The anchor presets: a corner, edge middle or centre point, or a stretch
// along one or both axes.
enum class AnchorPreset {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    StretchTop,
    StretchMiddle,
    StretchBottom, // stretch horizontally
    StretchLeft,
    StretchCenter,
    StretchRight, // stretch vertically
    StretchAll,
};

} // namespace engine
