#pragma once

#include "engine/core/Component.h"

namespace game {

// The entry component of "MainScene": shows the footer and sends the login
// event when it is created.
class Main : public engine::Component {
protected:
    // Raises GameEvents::MainSceneAwake; the footer and analytics subscribe.
    void Awake() override;
};

} // namespace game
