#pragma once

#include "game/framework/DialogRequest.h"

namespace game {

// Opens the common services' dialogs in place of the dialog builder (tests
// record them). Unregistered: the dialog builder opens them (look it up with
// GameServices::Find).
class IDialogOpener {
public:
    virtual ~IDialogOpener() = default;
    // False when it could not be opened.
    virtual bool OpenDialog(const DialogRequest& request) = 0;
};

} // namespace game
