/*
 * Stands in for several analytics services at once and writes what each is told into a single log,
 * so a test can check order across services as well as content. The service and kind of a record
 * tell the entries apart; plain events leave kind at its default. Dependency checks are the one
 * request answered later, when PumpCallbacks runs.
 */
#include "platform/FakeAnalytics.h"

namespace platform {

using Record = AnalyticsRecord;

void FakeAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Record record;
    record.service = Record::Service::Engine;
    record.name = name;
    record.parameters = parameters;
    log_.push_back(std::move(record));
}

void FakeAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Record record;
    record.service = Record::Service::App;
    record.name = name;
    record.parameters = parameters;
    log_.push_back(std::move(record));
}

void FakeAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Record record;
    record.service = Record::Service::App;
    record.kind = Record::Kind::UserProperty;
    record.name = name;
    record.text = value;
    log_.push_back(std::move(record));
}

void FakeAnalytics::SetCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    Record record;
    record.service = Record::Service::App;
    record.kind = Record::Kind::Collection;
    record.enabled = enabled;
    log_.push_back(std::move(record));
}

// Nothing is logged yet; the record appears when the check is answered.
void FakeAnalytics::CheckDependencies(std::function<void(const std::string& status)> done) {
    pendingChecks_.push_back(std::move(done));
}

void FakeAnalytics::PumpCallbacks() {
    // The list is moved out first, so a callback that asks for another check adds it to the
    // emptied list, to be answered at the next pump, and does not disturb this loop.
    auto checks = std::move(pendingChecks_);
    pendingChecks_.clear();
    for (auto& done : checks) {
        Record record;
        record.service = Record::Service::App;
        record.kind = Record::Kind::DependencyCheck;
        // The status is read at answer time, so a value set after the request still applies.
        record.text = dependencyStatus_;
        log_.push_back(record);
        if (done) {
            done(dependencyStatus_);
        }
    }
}

void FakeAnalytics::TrackEvent(const std::string& token) {
    // An event without a token is dropped and leaves no record, as is revenue in TrackRevenue.
    if (token.empty()) {
        return;
    }
    Record record;
    record.service = Record::Service::Attribution;
    record.name = token;
    log_.push_back(std::move(record));
}

void FakeAnalytics::TrackRevenue(const std::string& token, double amount, const std::string& currency) {
    if (token.empty()) {
        return;
    }
    Record record;
    record.service = Record::Service::Attribution;
    record.kind = Record::Kind::Revenue;
    record.name = token;
    record.amount = amount;
    record.currency = currency;
    log_.push_back(std::move(record));
}

void FakeAnalytics::DeliverToken(const std::string& token) {
    Record record;
    record.service = Record::Service::Push;
    record.kind = Record::Kind::Token;
    record.text = token;
    // Logged before it is passed on, so anything the receiver logs in reply comes after the token
    // itself. DeliverMessage keeps the same order.
    log_.push_back(std::move(record));
    ReceiveToken(token);
}

void FakeAnalytics::DeliverMessage(const PushMessage& message) {
    Record record;
    record.service = Record::Service::Push;
    record.kind = Record::Kind::Message;
    record.data = message.data;
    log_.push_back(std::move(record));
    ReceiveMessage(message);
}

// Returns copies in log order of the records that IsSend accepts; the full log is left untouched.
std::vector<AnalyticsRecord> FakeAnalytics::Sent() const {
    std::vector<AnalyticsRecord> sent;
    for (const Record& record : log_) {
        if (record.IsSend()) {
            sent.push_back(record);
        }
    }
    return sent;
}

} // namespace platform
