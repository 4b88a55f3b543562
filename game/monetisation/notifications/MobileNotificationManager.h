#pragma once

#include "engine/core/Singleton.h"
#include "engine/util/DateTime.h"

#include <string>

namespace game {

// The device's local notifications on the two channels "Regular" (the
// reminders and the sale reminder) and "NewMessage" (a character's reply):
// the channels, the notification permission, scheduling and cancelling.
// Nothing is sent before RegisterChannel ran.
class MobileNotificationManager : public engine::Singleton<MobileNotificationManager> {
public:
    enum class Channel { Regular = 0, NewMessage = 1 };

    static constexpr int Android12APILEVEL = 31;
    static constexpr int Android13APILEVEL = 33;
    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";

    // At every start-up: reads the API level and, where the permission is
    // needed, asks for it once it is missing. Both channels are registered
    // on every start (registering is idempotent), also when the permission
    // was granted earlier or later in the system settings.
    static void RegisterChannel();
    // Schedules one notification at a time of the game clock under sendID;
    // a pending one with the same id is replaced. Dropped before
    // RegisterChannel, without the permission, and on NewMessage while the
    // player turned notices off.
    static void SendAndroid(const std::string& title, const std::string& text,
                            const engine::DateTime& dateTime, Channel channel, int sendID);
    // Every scheduled and every shown notification of the app.
    static void CancelAll();

    static const char* ChannelId(Channel channel);
    static bool IsInit();

private:
    static void RegisterBothChannels();

    bool isInit = false;
    bool isOverAndroid12 = false;
    bool isOverAndroid13 = false;
};

} // namespace game
