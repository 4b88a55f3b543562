#pragma once

#include "game/backend/Zund.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// One backend request with its own continuation and kind, so overlapping
// requests never run each other's callbacks.
struct ZundRequest {
    using Form = std::vector<std::pair<std::string, std::string>>;

    // None: no "ZundConnectingStart" and the kind in flight is left as it is.
    std::optional<Zund::RequestType> type;
    std::string address; // the whole address
    Form form;
    std::vector<int> successStatuses;
    // The reply's "state" decides instead of "status" (game status).
    bool readsState = false;
    // "ZundConnectingFinished" after an HTTP 200 reply: 2 (before and after the
    // callback) or 1 (before it).
    int finishPosts = 2;
    bool isDebug = false;
    // A maintenance reply (301) counts as done: the maintenance dialog opens and the callback runs.
    bool maintenanceIsSuccess = false;
    int maintenanceStatus = 301;
    bool maintenanceClearsPointLoad = true;
    // A failure also marks the points as not loaded.
    bool clearsPointLoadOnFailure = false;
    // A refusal by the backend (a status) is only logged, without the error dialog.
    bool quietRefusals = false;
    // Point grants and uses carry the balances after them: they go out one
    // after another, so the last reply to arrive is also the newest balance.
    bool oneAtATime = false;
    // Stores what a success reply brings; false when a member it reads is missing.
    std::function<bool(const nlohmann::json& reply, int status)> onSuccess;
    std::function<void(const nlohmann::json& reply)> onMaintenance;
    std::function<void()> callback;
    // After a failure has been reported, with its code.
    std::function<void(int code)> onFailure;
};

} // namespace game
