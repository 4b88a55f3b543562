#pragma once

#include "game/backend/ZundDialogView.h"

#include <string>

namespace game {

// Where the backend client's dialogs and its busy overlay appear. The client
// decides when and what; an implementation only shows it. The default one
// logs; the dialog builder's implementation opens real dialogs; tests record.
class ZundDialogPresenter {
public:
    virtual ~ZundDialogPresenter() = default;

    // Whether the active scene has the canvas of that name ("DialogCanvas", "UICanvas").
    virtual bool HasCanvas(const std::string& canvasName) const = 0;
    // Whether a dialog with that object name is open under "DialogCanvas".
    virtual bool IsDialogOpen(const std::string& objectName) const = 0;
    virtual void OpenDialog(const ZundDialogView& view) = 0;
    // Closes the dialog of that object name when it is open.
    virtual void CloseDialog(const std::string& objectName) = 0;

    // The busy overlay under "UICanvas"; dataSaving shows its "saving" line.
    virtual void ShowBusyOverlay(bool dataSaving) = 0;
    virtual void HideBusyOverlay() = 0;
};

} // namespace game
