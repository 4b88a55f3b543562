#pragma once

#include "game/framework/seams/IHomeHelpDialog.h"

namespace game {

// The home help dialog's page and heart-closed flag, kept by the player
// record, for the tap heart inside the dialog.
class HomeHelpHearts : public IHomeHelpDialog {
public:
    std::optional<engine::IObservable<int>> PageProperty() override;
    std::optional<engine::IObservable<bool>> CloseHeartProperty() override;
};

} // namespace game
