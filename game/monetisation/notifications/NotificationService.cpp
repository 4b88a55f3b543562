/*
 * Decides which local notifications to schedule, with what text and for when, and hands each one
 * to MobileNotificationManager::SendAndroid. The sale reminder and the tests arrive with their
 * time given; SendRegular and SendNewMessage work theirs out from the game clock and the unlocked
 * characters. The ids from NotificationIds keep the kinds apart, so scheduling again replaces the
 * pending notification of the same kind instead of adding a second.
 */
#include "game/monetisation/notifications/NotificationService.h"

#include "game/framework/CommonManager.h"
#include "game/framework/Constant.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/GameRandom.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IVideoAds.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/TalkManager.h"
#include "game/monetisation/notifications/MobileNotificationManager.h"
#include "game/monetisation/notifications/NotificationIds.h"

#include "engine/util/Log.h"

#include <vector>

namespace game {
namespace {

// The placeholder for the player's nickname in the notification texts. Its size() counts bytes,
// three per character in UTF-8, which is the unit find and replace work in.
constexpr std::string_view kNicknameMark = "●●●";

std::vector<Character> UnlockedCharacters() {
    std::vector<Character> unlocked;
    for (Character c : kAllCharacters) {
        if (CharacterManager::GetCharaState(c) == CharacterState::Unlock) {
            unlocked.push_back(c);
        }
    }
    return unlocked;
}

// Replaces every mark. The search goes on behind the inserted name: in "Hi ●●●!" with "Mio" the
// mark is found at 3 and the search resumes at 6. Starting over from the front would never end for
// a nickname that itself contains the mark.
std::string WithNickname(std::string text, const std::string& nickname) {
    for (std::size_t at = text.find(kNicknameMark); at != std::string::npos;
         at = text.find(kNicknameMark, at + nickname.size())) {
        text.replace(at, kNicknameMark.size(), nickname);
    }
    return text;
}

} // namespace

void NotificationService::RegisterChannel() {
    MobileNotificationManager::RegisterChannel();
}

void NotificationService::ScheduleSaleReminder(const std::string& title, const std::string& body,
                                               const engine::DateTime& at) {
    MobileNotificationManager::SendAndroid(title, body, at, MobileNotificationManager::Channel::Regular,
                                           NotificationIds::kTimeSaleEnd);
}

void NotificationService::CancelAll() {
    MobileNotificationManager::CancelAll();
}

void NotificationService::ScheduleTest(const std::string& title, const std::string& text,
                                       const engine::DateTime& at) {
    MobileNotificationManager::SendAndroid(title, text, at, MobileNotificationManager::Channel::Regular,
                                           NotificationIds::Regular(0));
}

void NotificationService::ScheduleRegularTest(const engine::DateTime& at) {
    // Draws by character number without looking at the unlock state, so a test can also show a
    // line of a locked character.
    const Character chara = CharacterFromNumber(GameRandom::Range(1, kCharacterCount));
    const std::string text =
        WithNickname(Constant::MobileNotificationRegular(CharacterNumber(chara),
                                                         CharacterManager::GetCharacterName(chara)),
                     PlayerManager::Name());
    ScheduleTest(std::string(Constant::MobileNotificationRegularTitle), text, at);
}

void NotificationService::SendRegular() {
    const std::vector<Character> unlocked = UnlockedCharacters();
    // The draw below indexes this list up to size - 1, so an empty list must leave here.
    if (unlocked.empty()) {
        engine::Log::Info("解放キャラなし: 定期通知なし");
        return;
    }
    const engine::DateTime now = DateTimeServer::GetNowTime();
    const std::string title(Constant::MobileNotificationRegularTitle);
    for (int dayOffset : Constant::MobileNotificationRegularSendDayAfters) {
        // Today's reminder is left out once its hour has begun, as its time would already be past.
        if (dayOffset == 0 && now.Hour() >= Constant::MobileNotificationRegularHour) {
            continue;
        }
        // Date() drops the time of day before the hour is added, so at 22:30 on the 15th an offset
        // of 1 gives the 16th at the reminder hour, not a time 24 hours on.
        const engine::DateTime at =
            now.AddDays(dayOffset).Date().AddHours(Constant::MobileNotificationRegularHour);
        // Drawn anew for each day, so the reminders of one run may come from different characters.
        const Character chara =
            unlocked[static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(unlocked.size()) - 1))];
        const std::string text =
            WithNickname(Constant::MobileNotificationRegular(CharacterNumber(chara),
                                                             CharacterManager::GetCharacterName(chara)),
                         PlayerManager::Name());
        engine::Log::Info(std::to_string(dayOffset) + "日後:" + DateTimeServer::GetDateTimeToStr(at) + " " +
                          title + " " + text);
        MobileNotificationManager::SendAndroid(title, text, at, MobileNotificationManager::Channel::Regular,
                                               NotificationIds::Regular(dayOffset));
    }
}

void NotificationService::SendNewMessage(int shortestDelaySeconds) {
    if (!CommonManager::IsLocalNotice()) {
        return;
    }
    // While a video plays the constant takes the place of the caller's delay, whether that was
    // shorter or longer.
    const int shortest =
        GameServices::Get<IVideoAds>().IsVideoAdPlaying() ? kShortestDelayDuringVideo : shortestDelaySeconds;
    const engine::DateTime now = DateTimeServer::GetNowTime();
    for (Character chara : UnlockedCharacters()) {
        const std::optional<engine::DateTime> due =
            DateTimeServer::TryGetDateTime(TalkManager::GetLimeReceiveTime(chara));
        // A receive time that doesn't read as a date means there is no reply to announce for this
        // character.
        if (!due) {
            continue;
        }
        // A reply already overdue counts as 0 seconds away, so any positive shortest delay drops
        // it. With a shortest delay of 30, one due in 29 seconds is dropped and one due in 30 is
        // scheduled.
        const std::int64_t seconds = std::max<std::int64_t>(0, due->SecondsSince(now));
        if (seconds < shortest) {
            continue;
        }
        MobileNotificationManager::SendAndroid(
            CharacterManager::GetCharacterName(chara), std::string(Constant::MobileNotificationNewMessage),
            *due, MobileNotificationManager::Channel::NewMessage, NotificationIds::NewMessage(chara));
    }
}

} // namespace game
