/*
 * Maps a record's service and kind to fixed names held as string literals, so callers must not
 * free the result. Neither switch has a default, which lets a compiler warn when a new enumerator
 * lacks a case.
 */
#include "platform/AnalyticsRecord.h"

namespace platform {

const char* ToString(AnalyticsRecord::Service service) {
    switch (service) {
    case AnalyticsRecord::Service::Engine:
        return "engine";
    case AnalyticsRecord::Service::App:
        return "app";
    case AnalyticsRecord::Service::Attribution:
        return "attribution";
    case AnalyticsRecord::Service::Push:
        return "push";
    }
    // Reached only by a value outside the enumerators, such as a bad cast; the result is empty
    // text, not null.
    return "";
}

const char* ToString(AnalyticsRecord::Kind kind) {
    switch (kind) {
    case AnalyticsRecord::Kind::Event:
        return "event";
    case AnalyticsRecord::Kind::Revenue:
        return "revenue";
    case AnalyticsRecord::Kind::UserProperty:
        return "userProperty";
    case AnalyticsRecord::Kind::Collection:
        return "collection";
    case AnalyticsRecord::Kind::DependencyCheck:
        return "dependencyCheck";
    case AnalyticsRecord::Kind::Token:
        return "token";
    case AnalyticsRecord::Kind::Message:
        return "message";
    }
    return "";
}

} // namespace platform
