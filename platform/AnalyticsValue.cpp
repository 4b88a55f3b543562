/*
 * Converts analytics values and parameter lists to JSON, keeping the sender's order.
 */
#include "platform/AnalyticsValue.h"

namespace platform {

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) {
        // The first of two equal names wins: a=1 then a=2 gives a=1.
        if (!object.contains(name)) {
            object[name] = ToJson(value);
        }
    }
    return object;
}

} // namespace platform
