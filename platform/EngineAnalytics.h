#pragma once

#include "platform/AnalyticsValue.h"

#include <string>

namespace platform {

// The engine's analytics service: custom events with a parameter table.
class EngineAnalytics {
public:
    virtual ~EngineAnalytics() = default;
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

} // namespace platform
