#pragma once

#include "game/framework/seams/ILoginBonus.h"

namespace game {

// The login bonus as the home screen's chain asks for it.
class LoginBonusService : public ILoginBonus {
public:
    bool CanShow() override;
    void Show(std::function<void()> onClosed) override;
};

} // namespace game
