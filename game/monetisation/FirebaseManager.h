#pragma once

#include "engine/core/Singleton.h"

#include <string>

namespace platform {
struct PushMessage;
}

namespace game {

// Starts the app-analytics and push-messaging service and reacts to push
// messages: a message's "url" opens that page.
class FirebaseManager : public engine::Singleton<FirebaseManager> {
public:
    static constexpr const char* keyIsURL = "url";

    static FirebaseManager* Instance();
    // Asks the service to check its dependencies; once they are available,
    // collection is switched on and the push handlers are registered.
    void Initialized();

    static void SetAnalyticsLogEvent(const std::string& name, const std::string& parameterName, int value);
    static void SetAnalyticsUserProperty(const std::string& name, const std::string& value);

    // Opens the message's link when it is an absolute http or https address.
    static void OnMessageReceived(const platform::PushMessage& message);
};

} // namespace game
