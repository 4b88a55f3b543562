/*
 * Keeps the busy overlay's state and decides when it closes, while the presenter does the drawing.
 * A start event shows the overlay once, and a finish event closes it at once, after a delay or not
 * at all. Both ways of closing end in ConnectingDialogDestroy, which also clears the stored
 * data-saving mark.
 */
#include "game/backend/ConnectingDialog.h"

#include "game/backend/Zund.h"
#include "game/backend/ZundDialogPresenter.h"

#include "engine/reactive/Observable.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"

namespace game {

void ConnectingDialog::ConnectingStart(bool notCloseZundConnectingFinished) {
    const char* canvas = notCloseZundConnectingFinished ? "DialogCanvas" : "UICanvas";
    if (shown_ || !presenter_ || !presenter_->HasCanvas(canvas)) {
        return;
    }
    shown_ = true;
    notCloseZundConnectingFinished_ = notCloseZundConnectingFinished;
    presenter_->ShowBusyOverlay(engine::Preferences::Instance().GetInt(kDataSaveNowKey, 0) > 0);
}

// The two saving requests wait 1.3 seconds when a text is stored under kPasswordKey and 1.0 when
// it is empty.
double ConnectingDialog::CloseDelay(int requestType) {
    switch (static_cast<Zund::RequestType>(requestType)) {
    case Zund::RequestType::AddBuyPoints:
    case Zund::RequestType::SendSecretGameData:
        return engine::Preferences::Instance().GetString(kPasswordKey).empty() ? 1.0 : 1.3;
    case Zund::RequestType::UsePoints:
        return 0.4;
    case Zund::RequestType::CheckInheritanceNotAutoClose:
        return -1.0;
    default:
        return 0.0;
    }
}

void ConnectingDialog::ZundConnectingFinished(int requestType) {
    // An overlay started with the flag ignores finish events; only ConnectingDialogDestroy takes
    // it down.
    if (!shown_ || notCloseZundConnectingFinished_) {
        return;
    }
    const double delay = CloseDelay(requestType);
    if (delay < 0.0) {
        engine::Log::Info("CheckInheritanceNotAutoClose");
        return;
    }
    if (delay == 0.0) {
        ConnectingDialogDestroy();
        return;
    }
    // A second finish event restarts the wait.
    closeTimer_.Dispose();
    closeTimer_ = engine::Observable::Timer(delay, engine::TimeMode::Unscaled).Subscribe(lifetime_, [this] {
        ConnectingDialogDestroy();
    });
}

void ConnectingDialog::ConnectingDialogDestroy() {
    // A pending timer could otherwise close an overlay opened later.
    closeTimer_.Dispose();
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetInt(kDataSaveNowKey, 0);
    prefs.Save();
    if (!shown_) {
        return;
    }
    shown_ = false;
    notCloseZundConnectingFinished_ = false;
    if (presenter_) {
        presenter_->HideBusyOverlay();
    }
}

} // namespace game
