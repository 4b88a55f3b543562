#pragma once

#include <string>

namespace app {

// The main scene: the backend client's configuration, the root canvas fitted
// to the screen by the resolution manager (device area and display area, the
// screens container in the latter) with the screen fade above the screens,
// the dialog canvas, the busy overlay's canvas and the scene's entry component.
class MainScene {
public:
    static constexpr float kReferenceWidth = 1126.0f;
    static constexpr float kReferenceHeight = 2436.0f;

    static void Register(const std::string& name);
    static void Build();
};

} // namespace app
