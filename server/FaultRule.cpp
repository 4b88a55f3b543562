/*
 * Parses fault rules from command-line text or JSON and tests them against request paths. Both
 * parsers share ModeOf for the mode name and return nothing for a rule they cannot accept. They
 * start from a default FaultRule, so what the input may leave out keeps the default set there.
 */
#include "server/FaultRule.h"

#include <cstdlib>

namespace server {

namespace {

std::optional<FaultRule::Mode> ModeOf(const std::string& name) {
    if (name == "status")
        return FaultRule::Mode::Status;
    if (name == "delay")
        return FaultRule::Mode::Delay;
    if (name == "drop")
        return FaultRule::Mode::Drop;
    if (name == "http500")
        return FaultRule::Mode::Http500;
    if (name == "omit_status")
        return FaultRule::Mode::OmitStatus;
    return std::nullopt;
}

// Returns whether the argument suits the mode, which must already be set in rule.
bool ApplyArgument(FaultRule& rule, const std::string& arg) {
    if (arg.empty()) {
        // "delay:/a" is fine and keeps the default seconds, but "status:/a" is refused because a
        // status rule needs its number.
        return rule.mode != FaultRule::Mode::Status;
    }
    char* end = nullptr;
    if (rule.mode == FaultRule::Mode::Status) {
        long value = std::strtol(arg.c_str(), &end, 10);
        rule.status = static_cast<int>(value);
    } else if (rule.mode == FaultRule::Mode::Delay) {
        rule.seconds = std::strtod(arg.c_str(), &end);
        if (rule.seconds < 0) {
            return false;
        }
    } else {
        return false;
    }
    // The number must use up the whole argument: for "402x" end stops at the "x" and the rule is
    // refused.
    return end && *end == '\0';
}

} // namespace

bool FaultRule::Matches(const std::string& requestPath) const {
    if (path == "*") {
        return true;
    }
    if (!path.empty() && path.back() == '*') {
        return requestPath.compare(0, path.size() - 1, path, 0, path.size() - 1) == 0;
    }
    return requestPath == path;
}

std::optional<FaultRule> FaultRule::FromText(const std::string& ruleText) {
    size_t first = ruleText.find(':');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    auto mode = ModeOf(ruleText.substr(0, first));
    if (!mode) {
        return std::nullopt;
    }
    FaultRule rule;
    rule.mode = *mode;
    std::string rest = ruleText.substr(first + 1);
    size_t second = rest.find(':');
    // The path ends at the next colon and so cannot contain one. "delay:*:0.5" gives the path "*"
    // and the argument "0.5"; without a second colon, substr takes all the rest.
    rule.path = rest.substr(0, second);
    std::string arg = second == std::string::npos ? std::string() : rest.substr(second + 1);
    if (rule.path.empty() || !ApplyArgument(rule, arg)) {
        return std::nullopt;
    }
    return rule;
}

std::optional<FaultRule> FaultRule::FromJson(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("mode") || !json["mode"].is_string()) {
        return std::nullopt;
    }
    auto mode = ModeOf(json["mode"].get<std::string>());
    if (!mode) {
        return std::nullopt;
    }
    FaultRule rule;
    rule.mode = *mode;
    // Without "path" the rule keeps "*" and hits every request.
    if (json.contains("path")) {
        if (!json["path"].is_string()) {
            return std::nullopt;
        }
        rule.path = json["path"].get<std::string>();
    }
    if (rule.mode == Mode::Status) {
        // The integer test also refuses 402.0 and "402".
        if (!json.contains("status") || !json["status"].is_number_integer()) {
            return std::nullopt;
        }
        rule.status = json["status"].get<int>();
    }
    // Unlike the status, the seconds may be left out. In other modes a "seconds" member is
    // ignored, where FromText would refuse an extra argument.
    if (rule.mode == Mode::Delay && json.contains("seconds")) {
        if (!json["seconds"].is_number() || json["seconds"].get<double>() < 0) {
            return std::nullopt;
        }
        rule.seconds = json["seconds"].get<double>();
    }
    return rule;
}

} // namespace server
