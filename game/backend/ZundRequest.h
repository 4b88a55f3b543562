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
// requests never run each other's callbacks. The defaults are the common
// road of every request; each request sets what it does differently.
struct ZundRequest {
    using Form = std::vector<std::pair<std::string, std::string>>;

    // When "ZundConnectingFinished" is posted after an HTTP 200 reply.
    enum class FinishNotice {
        BeforeAndAfter, // before the callback and again at the end
        Before,         // once, before the callback
        After,          // once, at the end, after the callback
    };

    // The kind in flight, carried by the busy notifications and stored when the
    // network fails. None: the kind in flight is left as it is, and a network
    // failure stores no kind.
    std::optional<Zund::RequestType> type;
    // "ZundConnectingStart" before sending (it carries the kind in flight,
    // which for an untyped request is the previous one's).
    bool postsStart = true;
    std::string address; // the whole address
    Form form;
    std::vector<int> successStatuses;
    // The reply's "state" decides instead of "status" (game status).
    bool readsState = false;
    FinishNotice finishNotice = FinishNotice::BeforeAndAfter;
    bool isDebug = false;
    // A maintenance reply (301) counts as done: the maintenance dialog opens and the callback runs.
    bool maintenanceIsSuccess = false;
    int maintenanceStatus = 301;
    bool maintenanceClearsPointLoad = true;
    // A failure with a status or without one also marks the points as not loaded.
    bool clearsPointLoadOnFailure = false;
    // A network failure marks the points as not loaded.
    bool clearsPointLoadOnNetworkFailure = true;
    // Which failures open the request error dialog: no reply at all (-1), a
    // reply without a readable status (0), a refusal with a status.
    bool dialogOnNetworkFailure = true;
    bool dialogOnMissingStatus = true;
    bool dialogOnRefusal = true;
    // The callback runs on a network failure, and on any reply whatever its status.
    bool callbackOnNetworkFailure = false;
    bool callbackOnAnyReply = false;
    // Point grants and uses carry the balances after them: they go out one
    // after another, so the last reply to arrive is also the newest balance.
    bool oneAtATime = false;
    // Stores what a success reply brings; false when a member it reads is missing.
    std::function<bool(const nlohmann::json& reply, int status)> onSuccess;
    std::function<void(const nlohmann::json& reply)> onMaintenance;
    std::function<void()> callback;
    // After a failure has been reported, with its code (-1: no reply, 0: no status).
    std::function<void(int code)> onFailure;

    // A request whose failures the player never sees: no error dialog of any
    // kind, and the points stay loaded after a network failure.
    void ReportNoFailure() {
        dialogOnNetworkFailure = false;
        dialogOnMissingStatus = false;
        dialogOnRefusal = false;
        clearsPointLoadOnNetworkFailure = false;
    }
};

} // namespace game
