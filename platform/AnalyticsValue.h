#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A parameter value of an analytics event: integer, double or text.
using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

// Parameters in the order the sender built them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

nlohmann::ordered_json ToJson(const AnalyticsValue& value);
nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters);

} // namespace platform
