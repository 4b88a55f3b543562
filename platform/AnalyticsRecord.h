#pragma once

#include "platform/AnalyticsValue.h"

#include <map>
#include <string>

namespace platform {

// One entry of the fake analytics log, shared by the engine, app,
// attribution and push services so their order can be checked.
struct AnalyticsRecord {
    enum class Service { Engine, App, Attribution, Push };
    enum class Kind {
        Event,           // name, parameters (attribution: name = token)
        Revenue,         // name = token, amount, currency
        UserProperty,    // name, text
        Collection,      // enabled
        DependencyCheck, // text = the status answered
        Token,           // text = the push token received
        Message,         // data = the push message's data
    };

    Service service = Service::Engine;
    Kind kind = Kind::Event;
    std::string name;
    AnalyticsParameters parameters;
    std::string text;
    double amount = 0.0;
    std::string currency;
    bool enabled = false;
    std::map<std::string, std::string> data;

    // Something that leaves the device: an event, revenue or user property.
    bool IsSend() const { return kind == Kind::Event || kind == Kind::Revenue || kind == Kind::UserProperty; }
};

const char* ToString(AnalyticsRecord::Service service);
const char* ToString(AnalyticsRecord::Kind kind);

} // namespace platform
