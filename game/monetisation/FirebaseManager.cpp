/*
 * Connects the game to the platform's app analytics and push messaging. Collection and the push
 * handlers are set up inside the dependency check's callback, so they depend on its status and not
 * on Initialized having returned. From then on a push message goes to OnMessageReceived, which may
 * open a link. The static setters pass straight to the service without looking at that status.
 */
#include "game/monetisation/FirebaseManager.h"

#include "engine/util/Log.h"
#include "platform/AppStandardEvents.h"
#include "platform/Services.h"
#include "platform/UrlFilter.h"

#include <cstdint>

namespace game {

FirebaseManager* FirebaseManager::Instance() {
    return engine::Singleton<FirebaseManager>::Instance();
}

void FirebaseManager::Initialized() {
    platform::Services::AppAnalytics().CheckDependencies([](const std::string& status) {
        if (status != platform::AppStandardEvents::StatusAvailable) {
            engine::Log::Error("Could not resolve all analytics dependencies: " + status);
            return;
        }
        platform::Services::AppAnalytics().SetCollectionEnabled(true);
        platform::PushMessaging& push = platform::Services::Push();
        // The token is accepted and dropped; nothing here keeps it.
        push.SetTokenHandler([](const std::string&) {});
        push.SetMessageHandler(&FirebaseManager::OnMessageReceived);
    });
}

void FirebaseManager::SetAnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                           int value) {
    platform::Services::AppAnalytics().LogEvent(
        name, {{parameterName, platform::AnalyticsValue(static_cast<std::int64_t>(value))}});
}

void FirebaseManager::SetAnalyticsUserProperty(const std::string& name, const std::string& value) {
    platform::Services::AppAnalytics().SetUserProperty(name, value);
}

void FirebaseManager::OnMessageReceived(const platform::PushMessage& message) {
    for (const auto& [key, value] : message.data) {
        // The address comes from the message, so the filter decides before the link is opened.
        // Other keys are ignored.
        if (key == keyIsURL && platform::UrlFilter::Allow(value, "push message")) {
            platform::Services::Intents().OpenLink(value);
        }
    }
}

} // namespace game
