#pragma once

#include "game/framework/seams/IHouseAdDialog.h"

namespace game {

// The house-ad dialog for the home screen and the login bonus's close: the
// Dialog placement under its common display caps, counted when it shows.
class HouseAdService : public IHouseAdDialog {
public:
    bool CheckDisplayHouseAd() override;
    void ShowHouseAdDialog(std::function<void()> closed) override;
};

} // namespace game
