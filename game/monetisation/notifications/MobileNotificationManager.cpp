/*
 * Registers the two notification channels and turns a title, text and game-clock time into a
 * platform notification. RegisterChannel has to run first: it sets isInit and the API-level flags
 * that SendAndroid tests before it schedules. From Android 13 on the channels may have to wait for
 * the player's answer to the permission request, which arrives in a callback.
 */
#include "game/monetisation/notifications/MobileNotificationManager.h"

#include "game/framework/Colors.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Constant.h"
#include "game/framework/DateTimeServer.h"
#include "game/monetisation/notifications/GameClockInstant.h"

#include "engine/util/Log.h"
#include "platform/Services.h"

namespace game {
namespace {

std::string HexColor(const engine::Color& c) {
    auto byte = [](float v) {
        const int n = static_cast<int>(v * 255.0f + 0.5f);
        return n < 0 ? 0 : (n > 255 ? 255 : n);
    };
    // Seven characters and the closing null fill the buffer exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

} // namespace

const char* MobileNotificationManager::ChannelId(Channel channel) {
    return channel == Channel::NewMessage ? "NewMessage" : "Regular";
}

bool MobileNotificationManager::IsInit() {
    return Instance()->isInit;
}

void MobileNotificationManager::RegisterBothChannels() {
    platform::LocalNotifications& service = platform::Services::Notifications();
    service.RegisterChannel({ChannelId(Channel::Regular),
                             std::string(Constant::MobileNotificationRegularChannelTitle),
                             std::string(Constant::MobileNotificationRegularChannelDescription), 3});
    service.RegisterChannel({ChannelId(Channel::NewMessage),
                             std::string(Constant::MobileNotificationNewMessageChannelTitle),
                             std::string(Constant::MobileNotificationNewMessageChanneDescription), 3});
}

void MobileNotificationManager::RegisterChannel() {
    MobileNotificationManager* self = Instance();
    // Set before the permission is settled, so isInit alone doesn't mean that notifications may be
    // sent; SendAndroid asks for the permission again itself.
    self->isInit = true;
    const int apiLevel = CommonManager::GetApiLevel();
    self->isOverAndroid12 = apiLevel >= Android12APILEVEL;
    self->isOverAndroid13 = apiLevel >= Android13APILEVEL;
    platform::LocalNotifications& service = platform::Services::Notifications();
    // Below API level 33 there is no runtime permission for notifications, so the channels can be
    // registered at once.
    if (!self->isOverAndroid13 || service.HasPermission()) {
        RegisterBothChannels();
        return;
    }
    service.RequestPermission([](platform::PermissionResult result) {
        switch (result) {
        case platform::PermissionResult::Granted:
            RegisterBothChannels();
            break;
        case platform::PermissionResult::Denied:
            break;
        case platform::PermissionResult::DeniedAndDontAskAgain:
            engine::Log::Info("PermissionDeniedAndDontAskAgain");
            break;
        }
    });
}

void MobileNotificationManager::SendAndroid(const std::string& title, const std::string& text,
                                            const engine::DateTime& dateTime, Channel channel, int sendID) {
    MobileNotificationManager* self = Instance();
    platform::LocalNotifications& service = platform::Services::Notifications();
    // The permission is read at each send because the player can withdraw it in the system
    // settings after start-up.
    if (!self->isInit || (self->isOverAndroid13 && !service.HasPermission())) {
        return;
    }
    // The player's notice setting holds back replies only; Regular notifications pass whatever it
    // says.
    if (channel == Channel::NewMessage && !CommonManager::IsLocalNotice()) {
        return;
    }
    engine::Log::Info("Send時間:" + DateTimeServer::GetDateTimeToStr(dateTime));
    platform::LocalNotification notification;
    notification.id = sendID;
    notification.channelId = ChannelId(channel);
    notification.title = title;
    notification.text = text;
    // The platform schedules by the device's clock, so the game time is converted here, as late as
    // possible.
    notification.fireTime = GameClockInstant::ToInstant(dateTime);
    notification.smallIcon = kSmallIcon;
    notification.largeIcon = kLargeIcon;
    notification.number = 1;
    notification.color = HexColor(Colors::MobileNotification());
    notification.bigText = true;
    service.Schedule(notification);
}

void MobileNotificationManager::CancelAll() {
    platform::Services::Notifications().CancelAll();
}

} // namespace game
