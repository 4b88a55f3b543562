#pragma once

#include "game/backend/ZundDialogPresenter.h"

#include <string>

namespace game {

// Until real dialogs exist: writes what would be shown to the log, and
// reports every canvas as present so the client's decisions are logged too.
class ZundLogDialogPresenter : public ZundDialogPresenter {
public:
    bool HasCanvas(const std::string& canvasName) const override;
    bool IsDialogOpen(const std::string& objectName) const override;
    void OpenDialog(const ZundDialogView& view) override;
    void CloseDialog(const std::string& objectName) override;
    void ShowBusyOverlay(bool dataSaving) override;
    void HideBusyOverlay() override;
};

} // namespace game
