#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace game {

// The entry component of "MainScene": shows the footer and sends the login
// event when it is created.
class Main : public engine::Component {
public:
    // The header/footer overlays and analytics come later; unset hooks do nothing.
    struct Hooks {
        std::function<void()> showFooter;
        std::function<void()> sendLogin;
    };
    static void SetHooks(Hooks hooks);

protected:
    void Awake() override;
};

} // namespace game
