/*
 * Looks up the fault for a request path, first in the control file and then among the rules added
 * in code. One mutex covers the rules, the file's path and the last reported problem, and Match
 * holds it while it reads the file.
 */
#include "server/FaultInjector.h"

#include "engine/util/FileBytes.h"
#include "engine/util/Log.h"

namespace server {

void FaultInjector::AddRule(const FaultRule& rule) {
    std::lock_guard lock(mutex_);
    rules_.push_back(rule);
}

void FaultInjector::SetControlFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    controlFile_ = path;
}

// Call with mutex_ held, since this reads controlFile_ and changes lastProblem_.
std::vector<FaultRule> FaultInjector::ReadControlFile() {
    std::vector<FaultRule> rules;
    std::optional<std::string> text = engine::FileBytes::Read(controlFile_);
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
        return rules;
    }
    // With exceptions switched off, broken JSON gives a discarded value, which then fails the
    // is_object test below.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    std::string problem;
    if (!json.is_object() || !json.contains("faults") || !json["faults"].is_array()) {
        problem = "fault control file is not {\"faults\": [...]}; ignored";
    } else {
        for (const auto& item : json["faults"]) {
            if (auto rule = FaultRule::FromJson(item)) {
                rules.push_back(*rule);
            } else {
                // A bad rule is skipped and the others still count; with several bad ones, the
                // last is reported.
                problem = "fault control file has a rule it cannot read: " + item.dump();
            }
        }
    }
    // Say it once per change, not on every request.
    if (problem != lastProblem_ && !problem.empty()) {
        engine::Log::Warning(problem);
    }
    // A file that parses well clears this, so the same mistake made again later is logged again.
    lastProblem_ = problem;
    return rules;
}

std::optional<FaultRule> FaultInjector::Match(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (!controlFile_.empty()) {
        for (const FaultRule& rule : ReadControlFile()) {
            if (rule.Matches(path)) {
                return rule;
            }
        }
    }
    for (const FaultRule& rule : rules_) {
        if (rule.Matches(path)) {
            return rule;
        }
    }
    return std::nullopt;
}

} // namespace server
