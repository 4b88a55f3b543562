#pragma once

#include "engine/reactive/Subscription.h"
#include "engine/util/Lifetime.h"

namespace game {

class ZundDialogPresenter;

// The busy overlay of backend requests: shown on "ZundConnectingStart" where
// the UI canvas exists, closed on "ZundConnectingFinished" after a delay by
// request type.
class ConnectingDialog {
public:
    static constexpr const char* kDataSaveNowKey = "zund_datasave_now";
    static constexpr const char* kPasswordKey = "awtf_0xl1873crd";

    ConnectingDialog() = default;
    ConnectingDialog(const ConnectingDialog&) = delete;
    ConnectingDialog& operator=(const ConnectingDialog&) = delete;
    ~ConnectingDialog() = default;

    void SetPresenter(ZundDialogPresenter* presenter) { presenter_ = presenter; }

    // "ZundConnectingStart"; notClose is the gift receive-all overlay that
    // ignores the ordinary close.
    void ConnectingStart(bool notCloseZundConnectingFinished);
    // "ZundConnectingFinished" with its "requestType" (0 when none).
    void ZundConnectingFinished(int requestType);
    // "ConnectingDialogDestroy": closes at once.
    void ConnectingDialogDestroy();

    bool IsShown() const { return shown_; }
    // Seconds until the close for a request type; negative: no close.
    static double CloseDelay(int requestType);

private:
    ZundDialogPresenter* presenter_ = nullptr;
    bool shown_ = false;
    bool notCloseZundConnectingFinished_ = false;
    engine::Subscription closeTimer_;
    // Ends the close timer with the dialog (declared last: it ends first).
    engine::Lifetime lifetime_;
};

} // namespace game
