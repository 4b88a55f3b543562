#pragma once

#include "game/backend/ZundDialogView.h"
#include "game/framework/Dialog.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace game {

class ZundDialogPresenter;

// The backend error dialog (built-in dialog 33): maintenance (state 300),
// service end (400), or a connection error with its code (any other state).
// Dialogs open only where the dialog canvas exists, one per state, and one
// connection error at a time.
class ZundErrorDialogCreator {
public:
    static constexpr int kZundError = static_cast<int>(Dialog::Name::ZundError);
    static constexpr const char* kObjectName = "ZundErrorDialog";
    static constexpr const char* kRequestErrorName = "ZundRequestErrorDialog";
    static constexpr const char* kDialogCanvas = "DialogCanvas";

    // What the dialog's buttons and texts depend on.
    struct Context {
        ZundDialogPresenter* presenter = nullptr;
        const nlohmann::json* game = nullptr; // the loaded game record, if any
        std::function<void()> titleBack;
        std::function<void(const std::string&)> openUrl;
    };

    // False when nothing opened (no canvas, or that state's dialog is open).
    static bool CreateDialog(int state, const Context& context);
    static bool CreateRequestErrorDialog(int requestStatus, const Context& context);
    // The dialog filled by state (and the code shown by a connection error).
    static ZundDialogView SetView(int state, int requestStatus, const Context& context);
};

} // namespace game
