#pragma once

#include "game/framework/ReferenceResolution.h"

#include <string>

namespace app {

// The main scene: the backend client's configuration, the root canvas fitted
// to the screen by the resolution manager (device area and display area, the
// screens container in the latter) with the screen fade above the screens,
// the dialog canvas, the busy overlay's canvas and the scene's entry component.
class MainScene {
public:
    static constexpr float kReferenceWidth = game::ReferenceResolution::Width;
    static constexpr float kReferenceHeight = game::ReferenceResolution::Height;

    static void Register(const std::string& name);
    static void Build();
};

} // namespace app
