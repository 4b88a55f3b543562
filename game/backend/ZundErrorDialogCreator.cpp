/*
 * Builds the backend error dialogs and hands them to the presenter. Both entry points run the same
 * path: CanOpen checks the canvas and the object name, SetView fills texts and buttons by state,
 * and then the checked name is put on the view, so the name tested is the name opened. The button
 * actions run later, when the Context may be gone, so they capture copies of what they need.
 */
#include "game/backend/ZundErrorDialogCreator.h"

#include "game/backend/ZundDialogPresenter.h"
#include "game/backend/ZundSettings.h"
#include "game/framework/Constant.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/SceneNames.h"

#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"

namespace game {
namespace {

constexpr int kMaintenance = 300;
constexpr int kServiceEnd = 400;

// A missing record, a missing member and a member that is not text all give "", so callers test
// for emptiness alone.
std::string GameText(const nlohmann::json* game, const char* name) {
    if (!game || !game->is_object()) {
        return {};
    }
    auto it = game->find(name);
    return it != game->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Tests the presenter for null first, which lets both callers dereference it afterwards. A missing
// canvas is logged; a dialog already open is refused silently.
bool CanOpen(const ZundErrorDialogCreator::Context& context, const std::string& name) {
    if (!context.presenter || !context.presenter->HasCanvas(ZundErrorDialogCreator::kDialogCanvas)) {
        engine::Log::Warning("no dialog canvas: backend error dialog " + name + " not shown");
        return false;
    }
    return !context.presenter->IsDialogOpen(name);
}

// Needs view.objectName set beforehand, because the close action copies it here.
void MaintenanceView(ZundDialogView& view, const ZundErrorDialogCreator::Context& context) {
    view.title = std::string(Constant::ZundErrorMaintenanceTitle);
    std::string remarks = GameText(context.game, "maintenance_remarks");
    view.message =
        context.game && !remarks.empty() ? remarks : std::string(Constant::ZundErrorMaintenancesText);
    view.showYes = true;
    view.yesLabel = std::string(Constant::ZundErrorMaintenanceButtonText);
    const std::string url = ZundSettings::OfficialSnsUrl();
    view.onYes = [openUrl = context.openUrl, url] {
        if (openUrl) {
            openUrl(url);
        }
    };
    view.showClose = true;
    const std::string until = GameText(context.game, "maintenance_datetime");
    // The presenter is captured as a plain pointer and must outlive the dialog. The end time is
    // the text held when the dialog was built, not a later one.
    view.onClose = [presenter = context.presenter, name = view.objectName, until,
                    titleBack = context.titleBack] {
        // Closing returns to the title only once the maintenance end has been reached; without a
        // usable end time the dialog just closes.
        std::optional<engine::DateTime> end = DateTimeServer::BackendTimeToGameTime(until);
        if (end && *end <= DateTimeServer::GetNowTime() && titleBack) {
            titleBack();
        }
        if (presenter) {
            presenter->CloseDialog(name);
        }
    };
}

} // namespace

ZundDialogView ZundErrorDialogCreator::SetView(int state, int requestStatus, const Context& context) {
    ZundDialogView view;
    view.dialogNo = kZundError;
    view.showClose = false;
    if (state == kMaintenance) {
        view.objectName = kObjectName + std::to_string(state);
        MaintenanceView(view, context);
        return view;
    }
    if (state == kServiceEnd) {
        view.objectName = kObjectName + std::to_string(state);
        view.title = std::string(Constant::ZundErrorTitleServiceEnd);
        view.message = std::string(Constant::ZundErrorMessageServiceEnd);
        view.showYes = false; // no way out: the service has ended
        return view;
    }
    // Any other state is a connection error. Its object name stays empty here, and the status is
    // appended to the text, so 503 ends the message with "503".
    view.title = std::string(Constant::ZundErrorTitleConnectingError);
    const bool inTitle = engine::SceneManager::ActiveSceneName() == SceneNames::Title;
    view.message = std::string(inTitle ? Constant::ZundErrorMessageConnectingErrorAppReLaunch
                                       : Constant::ZundErrorMessageConnectingErrorTitleBack) +
                   std::to_string(requestStatus);
    view.showYes = true;
    view.onYes = context.titleBack;
    return view;
}

bool ZundErrorDialogCreator::CreateDialog(int state, const Context& context) {
    const std::string name = kObjectName + std::to_string(state);
    if (!CanOpen(context, name)) {
        return false;
    }
    // There is no request status on this path, so a connection error opened here shows 0.
    ZundDialogView view = SetView(state, 0, context);
    view.objectName = name;
    context.presenter->OpenDialog(view);
    return true;
}

// The name does not contain the status, so a second request error with another status is refused
// while the first is open. State 0 selects the connection error in SetView.
bool ZundErrorDialogCreator::CreateRequestErrorDialog(int requestStatus, const Context& context) {
    if (!CanOpen(context, kRequestErrorName)) {
        return false;
    }
    ZundDialogView view = SetView(0, requestStatus, context);
    view.objectName = kRequestErrorName;
    context.presenter->OpenDialog(view);
    return true;
}

} // namespace game
