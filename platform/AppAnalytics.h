#pragma once

#include "platform/AnalyticsValue.h"

#include <functional>
#include <string>

namespace platform {

// The app-analytics service: named events with typed parameters, user
// properties and the collection switch. Standard events are logged by their
// names in AppStandardEvents.
class AppAnalytics {
public:
    virtual ~AppAnalytics() = default;

    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    // Checks the service's dependencies; done gets the status ("available"
    // when usable) on the main thread, from a later pump.
    virtual void CheckDependencies(std::function<void(const std::string& status)> done) = 0;
    // Raises the finished checks; the main loop calls it once a frame.
    virtual void PumpCallbacks() {}
};

} // namespace platform
