#pragma once

#include "platform/AppAnalytics.h"
#include "platform/Attribution.h"
#include "platform/EngineAnalytics.h"
#include "platform/JsonLinesFile.h"
#include "platform/PushMessaging.h"

#include <deque>

namespace platform {

// Analytics on the desktop: every event of the engine, app and attribution
// services, and the push registration, as one JSON line each in a file of
// the data folder. Nothing leaves the machine and no push message arrives.
class DesktopAnalytics : public EngineAnalytics,
                         public AppAnalytics,
                         public Attribution,
                         public PushMessaging {
public:
    // The default file: "analytics.jsonl" in the data folder.
    DesktopAnalytics();
    explicit DesktopAnalytics(std::string path);

    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetCollectionEnabled(bool enabled) override;
    void CheckDependencies(std::function<void(const std::string& status)> done) override;
    void PumpCallbacks() override;
    void TrackEvent(const std::string& token) override;
    void TrackRevenue(const std::string& token, double amount, const std::string& currency) override;

    const std::string& Path() const { return file_.Path(); }

protected:
    void OnHandlersRegistered() override;

private:
    void Write(const char* service, const char* kind, nlohmann::ordered_json fields);

    JsonLinesFile file_;
    std::deque<std::function<void(const std::string&)>> pendingChecks_;
    bool collectionEnabled_ = true;
    bool tokenSent_ = false;
};

} // namespace platform
