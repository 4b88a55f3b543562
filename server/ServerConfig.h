#pragma once

#include "server/FaultRule.h"
#include "server/HttpLimits.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace server {

// What one server instance is started with.
struct ServerConfig {
    std::string bind = "127.0.0.1";
    int port = 8080; // 0 picks a free port
    std::string dbPath = ":memory:";
    std::string contentDir;
    nlohmann::json seed = nlohmann::json::object();
    std::vector<FaultRule> faults;
    std::string faultsFile;
    HttpLimits limits;
    // Seconds added to the wall clock (plays that need a later day).
    long long clockOffsetSeconds = 0;
};

} // namespace server
