#pragma once

#include "game/gameplay/overlay/BaseUI.h"

namespace game {

// The hint pages of the current screen: one child page per screen, named
// "Help" + the screen's name, holding hint balloons. A tap removes it, so
// each opening builds it anew.
class Help : public BaseUI {
public:
    static bool IsShowHelp();
    void Init() override;
    void Apply() override {}
    void OnClick();
};

} // namespace game
