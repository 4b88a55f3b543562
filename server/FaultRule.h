#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

// One injected fault for test runs: which request path it hits and what it does.
struct FaultRule {
    enum class Mode {
        Status,     // answer {"status": status} (game status: "state") without doing the request
        Delay,      // wait seconds, then answer normally
        Drop,       // close the connection without a reply body
        Http500,    // answer HTTP 500
        OmitStatus, // do the request, then leave "status" (and "state") out of the reply
    };

    // An exact path, "*" for every path, or a prefix ending in "*".
    std::string path = "*";
    Mode mode = Mode::Status;
    int status = 0;
    // Past the client's 20 s time-out unless told otherwise.
    double seconds = 25.0;

    bool Matches(const std::string& requestPath) const;

    // "MODE:PATH[:ARG]" as given on the command line, e.g. "status:/zund/Point/get_point:402",
    // "delay:*:0.5", "drop:/api/times.php", "http500:*", "omit_status:*".
    static std::optional<FaultRule> FromText(const std::string& ruleText);
    // {"path": ..., "mode": "status"|"delay"|"drop"|"http500"|"omit_status", "status": N, "seconds": S}
    static std::optional<FaultRule> FromJson(const nlohmann::json& json);
};

} // namespace server
