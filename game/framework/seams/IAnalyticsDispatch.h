#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The analytics dispatch (monetisation): fire-and-forget events by name. Unregistered: the neutral
// answers below.
class IAnalyticsDispatch {
public:
    virtual ~IAnalyticsDispatch() = default;
    virtual void Send(const std::string& eventName, const nlohmann::json& parameters) {
        (void)eventName;
        (void)parameters;
    }
};

} // namespace game
