/*
 * Turns calls on four service interfaces into lines of one log file, with Write as the single way
 * in. Dependency checks wait in pendingChecks_ until PumpCallbacks answers them, and registering
 * push handlers produces a made-up token. The collection switch silences only the app service's
 * events and user properties; engine and attribution calls ignore it.
 */
#include "platform/DesktopAnalytics.h"

#include "platform/AppStandardEvents.h"

#include "engine/util/AppPaths.h"

#include <chrono>
#include <random>

#include <date/date.h>

namespace platform {
namespace {

std::string UtcNowText() {
    // Cutting the time to milliseconds makes %T print three decimals, as in 03:04:05.678.
    const auto now =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return date::format("%FT%TZ", now);
}

std::string RandomToken() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token = "desktop-";
    for (int i = 0; i < 32; ++i) {
        // Each pass adds one hex digit, so 32 passes give 128 random bits.
        token += "0123456789abcdef"[digit(device)];
    }
    return token;
}

} // namespace

DesktopAnalytics::DesktopAnalytics() : DesktopAnalytics(engine::AppPaths::DataDir() + "/analytics.jsonl") {}

DesktopAnalytics::DesktopAnalytics(std::string path) : file_(std::move(path)) {}

void DesktopAnalytics::Write(const char* service, const char* kind, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line;
    line["time"] = UtcNowText();
    line["service"] = service;
    line["kind"] = kind;
    // The fixed keys go in first so that they lead each line; a field of the same name would
    // replace the value but keep the place.
    for (auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    file_.Append(line);
}

void DesktopAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (name.empty()) {
        return;
    }
    Write("engine", "event", {{"name", name}, {"parameters", ToJson(parameters)}});
}

void DesktopAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (name.empty() || !collectionEnabled_) {
        return;
    }
    Write("app", "event", {{"name", name}, {"parameters", ToJson(parameters)}});
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (!collectionEnabled_) {
        return;
    }
    Write("app", "userProperty", {{"name", name}, {"value", value}});
}

void DesktopAnalytics::SetCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    // Written even when switching off, so the log shows where the app events stop.
    Write("app", "collection", {{"enabled", enabled}});
}

void DesktopAnalytics::CheckDependencies(std::function<void(const std::string& status)> done) {
    pendingChecks_.push_back(std::move(done));
}

void DesktopAnalytics::PumpCallbacks() {
    // The list is moved out first, so a callback that asks for another check adds to the member,
    // not to the list being walked, and is answered by the next pump. A moved-from deque has
    // unspecified contents, hence the clear.
    auto checks = std::move(pendingChecks_);
    pendingChecks_.clear();
    for (auto& done : checks) {
        if (done) {
            done(AppStandardEvents::StatusAvailable);
        }
    }
}

void DesktopAnalytics::TrackEvent(const std::string& token) {
    if (token.empty()) {
        return;
    }
    Write("attribution", "event", {{"token", token}});
}

void DesktopAnalytics::TrackRevenue(const std::string& token, double amount, const std::string& currency) {
    if (token.empty()) {
        return;
    }
    Write("attribution", "revenue", {{"token", token}, {"amount", amount}, {"currency", currency}});
}

void DesktopAnalytics::OnHandlersRegistered() {
    // A registration token once per run, as the phone's service hands one
    // out after the handlers are in place.
    if (tokenSent_) {
        return;
    }
    // Set before ReceiveToken, so a nested call returns early and cannot produce a second token.
    tokenSent_ = true;
    const std::string token = RandomToken();
    Write("push", "token", {{"token", token}});
    ReceiveToken(token);
}

} // namespace platform
