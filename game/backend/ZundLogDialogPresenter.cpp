/*
 * Writes every dialog and overlay request to the log and draws nothing. No state is kept between
 * calls, and the button actions in a view are not run here, so whatever waits for a press stays
 * undone.
 */
#include "game/backend/ZundLogDialogPresenter.h"

#include "engine/util/Log.h"

namespace game {

bool ZundLogDialogPresenter::HasCanvas(const std::string&) const {
    return true;
}

// Nothing can close a logged dialog, so none counts as open.
bool ZundLogDialogPresenter::IsDialogOpen(const std::string&) const {
    return false;
}

void ZundLogDialogPresenter::OpenDialog(const ZundDialogView& view) {
    engine::Log::Info("dialog " + std::to_string(view.dialogNo) + " " + view.objectName + ": " + view.title +
                      " / " + view.message);
}

void ZundLogDialogPresenter::CloseDialog(const std::string&) {}

void ZundLogDialogPresenter::ShowBusyOverlay(bool dataSaving) {
    engine::Log::Info(dataSaving ? "busy overlay (saving)" : "busy overlay");
}

void ZundLogDialogPresenter::HideBusyOverlay() {
    engine::Log::Info("busy overlay closed");
}

} // namespace game
