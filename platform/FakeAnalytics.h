#pragma once

#include "platform/AnalyticsRecord.h"
#include "platform/AppAnalytics.h"
#include "platform/Attribution.h"
#include "platform/EngineAnalytics.h"
#include "platform/PushMessaging.h"

#include <deque>
#include <vector>

namespace platform {

// The recording analytics of tests: the engine, app, attribution and push
// services in one object with one ordered log.
class FakeAnalytics : public EngineAnalytics, public AppAnalytics, public Attribution, public PushMessaging {
public:
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetCollectionEnabled(bool enabled) override;
    void CheckDependencies(std::function<void(const std::string& status)> done) override;
    void PumpCallbacks() override;
    void TrackEvent(const std::string& token) override;
    void TrackRevenue(const std::string& token, double amount, const std::string& currency) override;

    // The answer of the next dependency checks ("available" unless set).
    void SetDependencyStatus(const std::string& status) { dependencyStatus_ = status; }
    // Push input as the service would receive it; it is logged now and
    // reaches the handlers at the next PumpMessages.
    void DeliverToken(const std::string& token);
    void DeliverMessage(const PushMessage& message);

    const std::vector<AnalyticsRecord>& Log() const { return log_; }
    // Only what left the device (events, revenue, user properties), in order.
    std::vector<AnalyticsRecord> Sent() const;
    bool NothingSent() const { return Sent().empty(); }
    bool CollectionEnabled() const { return collectionEnabled_; }
    void Clear() { log_.clear(); }

private:
    std::vector<AnalyticsRecord> log_;
    std::deque<std::function<void(const std::string&)>> pendingChecks_;
    std::string dependencyStatus_ = "available";
    bool collectionEnabled_ = false;
};

} // namespace platform
