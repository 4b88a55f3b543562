#pragma once

#include "server/FaultRule.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

// The faults in force: rules from the command line, and from a control file
// that is read again on every request, so a test or a developer can switch
// faults while the server runs. The file holds {"faults": [rule, ...]}; a
// missing or empty file means no faults from it.
class FaultInjector {
public:
    void AddRule(const FaultRule& rule);
    void SetControlFile(const std::string& path);

    // The first rule that hits this path: control-file rules first.
    std::optional<FaultRule> Match(const std::string& path);

private:
    std::vector<FaultRule> ReadControlFile();

    std::mutex mutex_;
    std::vector<FaultRule> rules_;
    std::string controlFile_;
    std::string lastProblem_;
};

} // namespace server
