/*
 * Tests which local notifications are scheduled when the game is paused, and for what instant. A
 * test prepares player, character and sale state, then Pause switches the engine's paused flag,
 * which runs the real handler and fills the fake service's pending list. Reminders, replies and
 * the sale notice need a finished tutorial, registered channels and permission, and resuming
 * clears the list. Game time and device time are separate here: due times are worked out in game
 * time but must fire relative to deviceNow.
 */
#include "tests/game/gameplay/GameplayFixture.h"

#include "game/framework/CommonManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/GameRandom.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/INotifications.h"
#include "game/framework/seams/IVideoAds.h"
#include "game/gameplay/GameplayModule.h"
#include "game/monetisation/notifications/GameClockInstant.h"
#include "game/monetisation/notifications/MobileNotificationManager.h"
#include "game/monetisation/notifications/NotificationIds.h"
#include "game/monetisation/notifications/NotificationsModule.h"

#include "engine/util/Log.h"
#include "platform/FakeNotifications.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test {
namespace {

using platform::LocalNotification;

// Starts out playing, so a test that registers it has to set the flag for each situation it wants.
struct VideoOnScreen : IVideoAds {
    bool playing = true;
    bool IsVideoAdPlaying() override { return playing; }
};

// The pause schedule as the running game makes it: the modules registered,
// the backend client's pause handler, the fake device service. The device's
// clock reads the same instant as the game clock unless a test sets it apart.
class NotificationScheduleTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        GameplayModule::Register();
        NotificationsModule::Register();
        fake = platform::Services::Fakes().notifications;
        ASSERT_TRUE(fake);
        fake->SetPermissionGranted(true);
        // The lambda reads deviceNow on each call, so a test can move the device's clock later by
        // assigning the member.
        GameClockInstant::SetDeviceClock([this] { return deviceNow; });
        deviceNow = TokyoInstant(kNow);
        // Starts with everyone locked, so the characters a test unlocks are the only ones that can
        // speak or reply.
        for (Character c : kAllCharacters) {
            CharacterManager::SaveCharaState(c, CharacterState::Lock, false);
        }
        PlayerManager::SaveName("美咲");
        ZundManager::Instance();
    }
    void TearDown() override {
        // Removed before the fixture ends, because the lambda holds its pointer.
        GameClockInstant::SetDeviceClock(nullptr);
        GameplayTest::TearDown();
    }

    // A Tokyo wall-clock text as the absolute instant.
    static date::sys_seconds TokyoInstant(const std::string& text) {
        // Parsing treats the text as UTC, so nine hours come off: 20:00 in Tokyo is 11:00 UTC. The
        // text must be a valid date, as the result is dereferenced unchecked.
        return date::sys_seconds(std::chrono::seconds(engine::DateTime::Parse(text)->UnixSeconds())) -
               std::chrono::hours(9);
    }

    // Both steps are needed before a pause schedules anything; two tests further down leave out
    // one or the other.
    void ReadyToPause() {
        PlayerManager::SaveTutorialFinish();
        MobileNotificationManager::RegisterChannel();
    }
    void Pause() {
        // Going through false first makes the switch to true a real change even when the engine is
        // already paused. It also clears the previous schedule, so each Pause starts from an empty
        // list.
        engine::Engine::SetPaused(false);
        engine::Engine::SetPaused(true);
    }
    // The delay is in game seconds from now. Tests that care just about reminders pass 0.
    void Unlock(Character c, int replyInSeconds) {
        CharacterManager::SaveCharaState(c, CharacterState::Unlock, false);
        TalkManager::SaveLimeReceiveTime(c, replyInSeconds);
    }
    // Searches the copy made by Snapshot, so that has to be called after the pause. The pointer is
    // valid until the next Snapshot replaces the copy.
    const LocalNotification* Find(int id) const {
        for (const LocalNotification& n : pendingCopy) {
            if (n.id == id) {
                return &n;
            }
        }
        return nullptr;
    }
    // Reads the fake directly and returns copies, so unlike Find it needs no Snapshot.
    std::vector<LocalNotification> PendingOn(const std::string& channel) {
        std::vector<LocalNotification> out;
        for (const LocalNotification& n : fake->Pending()) {
            if (n.channelId == channel) {
                out.push_back(n);
            }
        }
        return out;
    }
    void Snapshot() { pendingCopy = fake->Pending(); }

    std::shared_ptr<platform::FakeNotifications> fake;
    date::sys_seconds deviceNow{};
    std::vector<LocalNotification> pendingCopy;
};

TEST_F(NotificationScheduleTest, RemindersComeAtEightTomorrowAndInFiveDaysWhetherPausedBeforeOrAfterEight) {
    // The two times lie on either side of eight. Counting to the next eight o'clock would give
    // June 1 for 19:59, so the expected June 2 in both rounds shows that the calendar day is
    // counted.
    for (const char* now : {"2026-06-01 19:59:00", "2026-06-01 20:01:00"}) {
        SCOPED_TRACE(now);
        SetNow(now);
        deviceNow = TokyoInstant(now);
        ReadyToPause();
        Unlock(Character::Chara4Quellin, 0);
        Pause();
        Snapshot();
        const LocalNotification* tomorrow = Find(NotificationIds::Regular(1));
        const LocalNotification* fiveDays = Find(NotificationIds::Regular(5));
        ASSERT_TRUE(tomorrow && fiveDays);
        EXPECT_EQ(tomorrow->fireTime, TokyoInstant("2026-06-02 20:00:00"));
        EXPECT_EQ(fiveDays->fireTime, TokyoInstant("2026-06-06 20:00:00"));
        EXPECT_EQ(tomorrow->channelId, "Regular");
        EXPECT_EQ(tomorrow->title, "他傳來了新訊息");
        // The only unlocked character speaks, with the nickname put in.
        EXPECT_EQ(tomorrow->text,
                  CharacterManager::GetCharacterName(Character::Chara4Quellin) + "：美咲！在睡覺嗎？");
        EXPECT_EQ(tomorrow->smallIcon, "icon_0");
        EXPECT_EQ(tomorrow->largeIcon, "icon_1");
        EXPECT_EQ(tomorrow->color, "#ff33b0");
        EXPECT_EQ(tomorrow->number, 1);
        EXPECT_TRUE(tomorrow->bigText);
    }
}

TEST_F(NotificationScheduleTest, RemindersNameOnlyUnlockedCharactersAndNoneWithoutAny) {
    ReadyToPause();
    Pause();
    // The whole list is empty, not just the reminders, because no sale and no reply is set up
    // either.
    EXPECT_TRUE(fake->Pending().empty()) << "no character, no reminder line";

    // Unlocked out of the chain's order: the line is always one of theirs.
    Unlock(Character::Chara7Wyndel, 0);
    Unlock(Character::Chara11Idrane, 0);
    const std::string seven = CharacterManager::GetCharacterName(Character::Chara7Wyndel) + "：";
    const std::string eleven = CharacterManager::GetCharacterName(Character::Chara11Idrane) + "：";
    // The speaker is picked at random, so many rounds are run to make a wrong pick likely to show.
    for (int round = 0; round < 20; ++round) {
        Pause();
        for (const LocalNotification& n : PendingOn("Regular")) {
            // rfind with position 0 tests for a prefix. The colon belongs to the prefix, so a
            // longer name with the same beginning would not pass.
            EXPECT_TRUE(n.text.rfind(seven, 0) == 0 || n.text.rfind(eleven, 0) == 0) << n.text;
        }
    }
}

TEST_F(NotificationScheduleTest, DueRepliesByShortestDelay) {
    struct Row {
        int dueIn;
        bool video;
        bool scheduled;
    };
    // The rows sit on both sides of two limits: without a video 1 second is too short and 2 is
    // enough, while with a video playing 29 is too short and 30 is enough. The 10-second pair
    // differs in the video alone.
    const Row rows[] = {{1, false, false}, {2, false, true},  {10, false, true},
                        {10, true, false}, {29, true, false}, {30, true, true}};
    auto video = std::make_shared<VideoOnScreen>();
    GameServices::Register<IVideoAds>(video);
    ReadyToPause();
    for (const Row& row : rows) {
        SCOPED_TRACE("due in " + std::to_string(row.dueIn) + (row.video ? " with a video" : ""));
        // Set before the pause, since that is when the schedule is made.
        video->playing = row.video;
        Unlock(Character::Chara2Dravisk, row.dueIn);
        Pause();
        const std::vector<LocalNotification> messages = PendingOn("NewMessage");
        ASSERT_EQ(messages.size(), row.scheduled ? 1u : 0u);
        if (row.scheduled) {
            EXPECT_EQ(messages[0].id, NotificationIds::NewMessage(Character::Chara2Dravisk));
            EXPECT_EQ(messages[0].title, CharacterManager::GetCharacterName(Character::Chara2Dravisk));
            EXPECT_EQ(messages[0].text, "您有新訊息");
            EXPECT_EQ(messages[0].fireTime, deviceNow + std::chrono::seconds(row.dueIn));
        }
    }
}

TEST_F(NotificationScheduleTest, AReplyTimeThatIsNoTimeIsSkipped) {
    ReadyToPause();
    CharacterManager::SaveCharaState(Character::Chara1Quellin, CharacterState::Unlock, false);
    // No text, text that is not a date, and a date in the right shape with impossible numbers.
    for (const char* text : {"", "tomorrow", "2026-13-40 99:00:00"}) {
        SaveManager::Instance().SetString(SaveKey::SaveFileName::talk, "ReceiveTime_1", text);
        // Drops the running TalkManager so that the text just saved is what gets read, not a value
        // it still holds.
        TalkManager::Destroy();
        Pause();
        EXPECT_TRUE(PendingOn("NewMessage").empty()) << text;
    }
}

TEST_F(NotificationScheduleTest, NoticesOffStopOnlyTheNewMessages) {
    ReadyToPause();
    CommonManager::SetTimeSaleEndHour(24, Constant::TimeSaleType::PrologueFinish);
    Unlock(Character::Chara1Quellin, 600);
    CommonManager::SaveIsLocalNotice(false);
    Pause();
    EXPECT_TRUE(PendingOn("NewMessage").empty());
    // The sale reminder goes out on the Regular channel too, which makes three. Turning notices
    // off leaves that channel alone.
    EXPECT_EQ(PendingOn("Regular").size(), 3u) << "two reminders and the sale reminder";
}

TEST_F(NotificationScheduleTest, SaleReminderFourHoursBeforeTheEnd) {
    ReadyToPause();
    // A sale ending in 5 hours leaves 1 hour until the four-hour mark, and the stored end adds 59
    // seconds. No character is unlocked, so the sale reminder does not depend on one.
    CommonManager::SetTimeSaleEndHour(5, Constant::TimeSaleType::PrologueFinish);
    Pause();
    Snapshot();
    const LocalNotification* sale = Find(NotificationIds::kTimeSaleEnd);
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->title, "⏰距離結束還有4小時");
    EXPECT_EQ(sale->text, "對攻略男角們有幫助的道具限定優惠中！請盡情享受與他的甜蜜對話吧✨");
    // The end is stored at the 59th second of its minute.
    EXPECT_EQ(sale->fireTime, deviceNow + std::chrono::hours(1) + std::chrono::seconds(59));

    // Three hours minus four lies in the past, so nothing can be scheduled. The new end replaces
    // the one set above.
    CommonManager::SetTimeSaleEndHour(3, Constant::TimeSaleType::PrologueFinish);
    Pause();
    Snapshot();
    EXPECT_FALSE(Find(NotificationIds::kTimeSaleEnd)) << "a sale ending within 4 hours has no reminder";
}

TEST_F(NotificationScheduleTest, EveryKindHasItsOwnIdAndResumeClearsThem) {
    ReadyToPause();
    CommonManager::SetTimeSaleEndHour(24, Constant::TimeSaleType::PrologueFinish);
    Unlock(Character::Chara1Quellin, 60);
    Unlock(Character::Chara2Dravisk, 120);
    Unlock(Character::Chara3Ombrel, 180);
    Pause();
    std::set<int> ids;
    for (const LocalNotification& n : fake->Pending()) {
        ids.insert(n.id);
    }
    // The fixed total matters beside the comparison of ids below, which would still hold if one of
    // the notifications were lost.
    EXPECT_EQ(fake->Pending().size(), 6u) << "sale, two reminders, three replies";
    EXPECT_EQ(ids.size(), fake->Pending().size());

    engine::Engine::SetPaused(false);
    EXPECT_TRUE(fake->Pending().empty());
}

// Channels, sale and reply are all in place, so the unfinished tutorial alone keeps the list
// empty. The cancel count shows that old notifications are cleared even then.
TEST_F(NotificationScheduleTest, NothingBeforeTheTutorialIsFinished) {
    MobileNotificationManager::RegisterChannel();
    CommonManager::SetTimeSaleEndHour(24, Constant::TimeSaleType::PrologueFinish);
    Unlock(Character::Chara1Quellin, 60);
    Pause();
    EXPECT_TRUE(fake->Pending().empty());
    EXPECT_GE(fake->CancelAllCount(), 1);
}

TEST_F(NotificationScheduleTest, FireTimesFollowTheDeviceClockNotAGameClockSetApart) {
    // A debug date a year ahead and a device in another zone: the reply due
    // in ten minutes of game time fires ten minutes from the device's now.
    SetNow("2027-06-01 12:00:00");
    platform::Services::UseTimeZone("America/New_York");
    ReadyToPause();
    Unlock(Character::Chara1Quellin, 600);
    Pause();
    const std::vector<LocalNotification> messages = PendingOn("NewMessage");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].fireTime, deviceNow + std::chrono::minutes(10));
}

TEST_F(NotificationScheduleTest, SendsAreDroppedBeforeTheChannelsAndWithoutPermission) {
    PlayerManager::SaveTutorialFinish();
    // The reply would be due in time, so the missing channels are the reason nothing is sent.
    Unlock(Character::Chara1Quellin, 60);
    Pause();
    EXPECT_TRUE(fake->Pending().empty()) << "channels not registered yet";

    fake->SetPermissionGranted(false);
    // With permission missing, RegisterChannel asks for it and gets this answer, so it creates no
    // channels.
    fake->SetPermissionAnswer(platform::PermissionResult::Denied);
    MobileNotificationManager::RegisterChannel();
    EXPECT_TRUE(fake->Channels().empty());
    Pause();
    EXPECT_TRUE(fake->Pending().empty()) << "no permission";
}

TEST_F(NotificationScheduleTest, ChannelsAreRegisteredOnEveryStart) {
    struct Case {
        int apiLevel;
        bool granted;
        platform::PermissionResult answer;
        int requests;
        bool channels;
    };
    using R = platform::PermissionResult;
    // Android asks for notification permission at run time from API level 33 on. Level 30
    // therefore gets its channels without a request even though the permission flag is false, and
    // level 33 asks just when permission is not yet granted.
    const Case cases[] = {{30, false, R::Denied, 0, true},
                          {33, true, R::Denied, 0, true},
                          {33, false, R::Granted, 1, true},
                          {33, false, R::Denied, 1, false},
                          {33, false, R::DeniedAndDontAskAgain, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.apiLevel) + (c.granted ? " granted" : ""));
        // A new service for each row starts the request count at zero and has no channels left
        // from the row before.
        auto service = std::make_shared<platform::FakeNotifications>();
        platform::Services::SetNotifications(service);
        service->SetApiLevel(c.apiLevel);
        service->SetPermissionGranted(c.granted);
        service->SetPermissionAnswer(c.answer);
        engine::Log::SetCapture(true);
        MobileNotificationManager::RegisterChannel();
        const std::string log = engine::Log::Captured();
        engine::Log::SetCapture(false);
        EXPECT_EQ(service->PermissionRequests(), c.requests);
        if (c.channels) {
            ASSERT_EQ(service->Channels().size(), 2u);
            EXPECT_EQ(service->Channels()[0],
                      (platform::NotificationChannel{"Regular", "Notification", "Notification", 3}));
            EXPECT_EQ(service->Channels()[1],
                      (platform::NotificationChannel{"NewMessage", "新訊息", "您有新訊息。", 3}));
        } else {
            EXPECT_TRUE(service->Channels().empty());
        }
        // The log entry must appear for the final kind of refusal and be absent in the other rows.
        // The answer matters only when a request was made, hence the second condition.
        EXPECT_EQ(log.find("PermissionDeniedAndDontAskAgain") != std::string::npos,
                  c.answer == R::DeniedAndDontAskAgain && c.requests == 1);
    }
}

// A set drops duplicates, so its size falls short of the sum as soon as two ids coincide. This
// guards the id ranges when a reminder day or a character is added.
TEST(NotificationIdsTest, EveryKindIsDistinct) {
    std::set<int> ids{NotificationIds::kTimeSaleEnd};
    for (int day : Constant::MobileNotificationRegularSendDayAfters) {
        ids.insert(NotificationIds::Regular(day));
    }
    for (Character c : kAllCharacters) {
        ids.insert(NotificationIds::NewMessage(c));
    }
    EXPECT_EQ(ids.size(),
              1u + Constant::MobileNotificationRegularSendDayAfters.size() + kAllCharacters.size());
}

// The direct test send needs neither a finished tutorial nor an unlocked character nor a pause,
// just the channels and permission.
TEST_F(NotificationScheduleTest, TheTestersRegularReminderNamesACharacterAndTheNicknameASecondLater) {
    MobileNotificationManager::RegisterChannel();
    GameRandom::Seed(4);
    for (int draw = 0; draw < 24; ++draw) {
        GameServices::Get<INotifications>().ScheduleRegularTest(DateTimeServer::GetNowTime().AddSeconds(1));
        Snapshot();
        ASSERT_EQ(pendingCopy.size(), 1u) << "each test replaces the one before";
        const LocalNotification& n = pendingCopy[0];
        // Day 0 is not one of the real reminder days, so the test has an id of its own. Using the
        // same id for each draw is what makes a new send replace the last.
        EXPECT_EQ(n.id, NotificationIds::Regular(0));
        EXPECT_EQ(n.channelId, "Regular");
        EXPECT_EQ(n.title, "他傳來了新訊息");
        EXPECT_NE(n.text.find("："), std::string::npos) << n.text;
        // The mark must be gone from the text, as the nickname takes its place. Repeated draws let
        // different lines come up.
        EXPECT_EQ(n.text.find("●●●"), std::string::npos) << n.text;
        EXPECT_EQ(n.fireTime, deviceNow + std::chrono::seconds(1));
    }
}

} // namespace
} // namespace game::test
