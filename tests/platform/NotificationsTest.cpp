/*
 * Checks local notifications in two forms: an in-memory fake, and a desktop service that keeps its
 * schedule in a JSON file and shows due items through a presenter. The desktop fixture supplies a
 * clock, a list of shown titles and a temporary path. Time therefore moves only when a test sets
 * it, and a restart is simply another Open on the same path. Changes have to reach the file as
 * well as memory, so several tests read the file through a second service.
 */
#include "platform/DesktopNotifications.h"
#include "platform/FakeNotifications.h"
#include "tests/platform/TestFolder.h"

#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::DesktopNotifications;
using platform::FakeNotifications;
using platform::LocalNotification;
using platform::NotificationStatus;
using platform::PermissionResult;

namespace {

// Builds a UTC time to the second: At(2026, 1, 2, 20) is the same instant as
// "2026-01-02T20:00:00Z" in the file test.
date::sys_seconds At(int y, unsigned m, unsigned d, int hour, int minute = 0, int second = 0) {
    return date::sys_days{date::year{y} / m / d} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second};
}

// Icons, colour, number and text get values too, so the comparison of whole notifications after a
// restart covers them.
LocalNotification Note(int id, const std::string& title, date::sys_seconds when,
                       const std::string& channel = "Regular") {
    LocalNotification n;
    n.id = id;
    n.channelId = channel;
    n.title = title;
    n.text = "您有新訊息";
    n.fireTime = when;
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.number = 1;
    n.color = "#ff33b0";
    n.bigText = true;
    return n;
}

// Keeps the order of the list, so the checks also cover the order of pending items.
std::vector<int> Ids(const std::vector<LocalNotification>& list) {
    std::vector<int> ids;
    for (const auto& n : list) {
        ids.push_back(n.id);
    }
    return ids;
}

class RecordingPresenter : public platform::NotificationPresenter {
public:
    // Only a reference is kept: the service owns its presenter and takes it along when it is
    // destroyed, while the titles must outlive both.
    explicit RecordingPresenter(std::vector<std::string>& shown) : shown_(shown) {}
    void Present(const LocalNotification& n) override { shown_.push_back(n.title); }

private:
    std::vector<std::string>& shown_;
};

} // namespace

TEST(FakeNotifications, RepeatedIdReplacesAndKeepsItsPlace) {
    FakeNotifications fake;
    fake.Schedule(Note(1, "a", At(2026, 1, 2, 20)));
    fake.Schedule(Note(2, "b", At(2026, 1, 6, 20)));
    // The new version takes over title and time but stays in first place, although it was
    // scheduled last.
    fake.Schedule(Note(1, "a2", At(2026, 1, 3, 20)));
    ASSERT_EQ(Ids(fake.Pending()), (std::vector<int>{1, 2}));
    EXPECT_EQ(fake.Pending()[0].title, "a2");
    EXPECT_EQ(fake.Pending()[0].fireTime, At(2026, 1, 3, 20));
    EXPECT_EQ(fake.Status(1), NotificationStatus::Scheduled);
}

TEST(FakeNotifications, CancelOneAndAll) {
    FakeNotifications fake;
    fake.Schedule(Note(1, "a", At(2026, 1, 2, 20)));
    fake.Schedule(Note(2, "b", At(2026, 1, 6, 20)));
    fake.Schedule(Note(3, "c", At(2026, 1, 6, 21)));
    // Delivery takes 3 out of the pending list, so after the cancel below only 2 is left there.
    fake.Deliver(3);
    EXPECT_EQ(fake.Status(3), NotificationStatus::Delivered);
    fake.Cancel(1);
    EXPECT_EQ(Ids(fake.Pending()), (std::vector<int>{2}));
    EXPECT_EQ(fake.Status(1), NotificationStatus::Unknown);
    fake.CancelAll();
    EXPECT_TRUE(fake.Pending().empty());
    EXPECT_EQ(fake.Status(3), NotificationStatus::Unknown) << "shown ones are cleared too";
    // The single Cancel above does not count here.
    EXPECT_EQ(fake.CancelAllCount(), 1);
}

TEST(FakeNotifications, PermissionAnswers) {
    struct Case {
        PermissionResult answer;
        bool grantedAfter;
    };
    for (const Case c : {Case{PermissionResult::Granted, true}, Case{PermissionResult::Denied, false},
                         Case{PermissionResult::DeniedAndDontAskAgain, false}}) {
        // A new fake for each case, so the permission and the request count start afresh.
        FakeNotifications fake;
        fake.SetApiLevel(33);
        fake.SetPermissionAnswer(c.answer);
        std::vector<PermissionResult> answers;
        fake.RequestPermission([&](PermissionResult r) { answers.push_back(r); });
        // The answer comes during the request itself; no pump is needed.
        EXPECT_EQ(answers, std::vector<PermissionResult>{c.answer});
        EXPECT_EQ(fake.HasPermission(), c.grantedAfter);
        EXPECT_EQ(fake.PermissionRequests(), 1);
        EXPECT_EQ(fake.ApiLevel(), 33);
    }
}

TEST(FakeNotifications, ChannelsByIdAndSettableApiLevel) {
    FakeNotifications fake;
    fake.SetApiLevel(30);
    fake.RegisterChannel({"Regular", "Notification", "Notification", 3});
    fake.RegisterChannel({"NewMessage", "新訊息", "您有新訊息。", 3});
    // A known id adds no second channel, and the first one keeps its place.
    fake.RegisterChannel({"Regular", "Notification", "Notification", 3});
    ASSERT_EQ(fake.Channels().size(), 2u);
    EXPECT_EQ(fake.Channels()[1].name, "新訊息");
    EXPECT_EQ(fake.ApiLevel(), 30);
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    std::unique_ptr<DesktopNotifications> Open() {
        // The clock reads now through the fixture at each call, so a test can move time under an
        // open service.
        return std::make_unique<DesktopNotifications>(path, std::make_unique<RecordingPresenter>(shown),
                                                      [this] { return now; });
    }

    TestFolder folder;
    // Built from folder, which must therefore be declared before it.
    std::string path = folder.File("data/notifications.json");
    std::vector<std::string> shown;
    date::sys_seconds now = At(2026, 1, 1, 19, 59);
};

TEST_F(DesktopNotificationsTest, ScheduleSurvivesARestart) {
    {
        // The first service is destroyed at the end of this block, so the next one can know only
        // what the file holds.
        auto service = Open();
        service->RegisterChannel({"Regular", "Notification", "Notification", 3});
        // A null callback is accepted; the grant is still made and saved, as the check after the
        // restart shows.
        service->RequestPermission(nullptr);
        service->Schedule(Note(7, "他傳來了新訊息", At(2026, 1, 2, 20)));
        service->Schedule(Note(8, "⏰距離結束還有4小時", At(2026, 1, 6, 20)));
        service->Schedule(Note(7, "replaced", At(2026, 1, 3, 20)));
    }
    auto again = Open();
    ASSERT_EQ(again->Pending().size(), 2u);
    // Compares the whole notification, and shows that the replacement kept its first place in the
    // file too.
    EXPECT_EQ(again->Pending()[0], Note(7, "replaced", At(2026, 1, 3, 20)));
    EXPECT_EQ(again->Pending()[1].title, "⏰距離結束還有4小時");
    EXPECT_TRUE(again->HasPermission());
    ASSERT_EQ(again->Channels().size(), 1u);
    EXPECT_EQ(again->Channels()[0].id, "Regular");

    again->CancelAll();
    // Opened while the other service is still alive, so the cancel must have been written at once
    // and not on destruction.
    EXPECT_TRUE(Open()->Pending().empty());
}

TEST_F(DesktopNotificationsTest, DueNotificationsAreShownOnceInTimeOrder) {
    auto service = Open();
    // Scheduled ahead of the sooner one, so the order of showing has to come from the fire times.
    service->Schedule(Note(2, "later", At(2026, 1, 1, 20, 0, 30)));
    service->Schedule(Note(1, "sooner", At(2026, 1, 1, 20, 0, 10)));
    service->Schedule(Note(3, "tomorrow", At(2026, 1, 2, 20)));
    // The clock stands at 19:59, before all three fire times.
    service->Pump();
    EXPECT_TRUE(shown.empty());

    // 20:01 is past 20:00:10 and 20:00:30, so one pump has two due items; the second pump must not
    // repeat them.
    now = At(2026, 1, 1, 20, 1);
    service->Pump();
    service->Pump();
    EXPECT_EQ(shown, (std::vector<std::string>{"sooner", "later"}));
    EXPECT_EQ(service->Status(1), NotificationStatus::Delivered);
    EXPECT_EQ(service->Status(3), NotificationStatus::Scheduled);
    EXPECT_EQ(Ids(Open()->Pending()), (std::vector<int>{3})) << "the shown ones are gone from the file too";
}

TEST_F(DesktopNotificationsTest, CancelledOneNeverShows) {
    auto service = Open();
    service->Schedule(Note(1, "a", At(2026, 1, 1, 20)));
    service->Schedule(Note(2, "b", At(2026, 1, 1, 20)));
    service->Cancel(1);
    // Four hours past the fire time of both: an overdue notification is still shown, a cancelled
    // one is not.
    now = At(2026, 1, 2, 0);
    service->Pump();
    EXPECT_EQ(shown, (std::vector<std::string>{"b"}));
}

TEST_F(DesktopNotificationsTest, UnreadableFileStartsEmpty) {
    // The test writes the file before any service exists, so it has to make the folder itself.
    std::filesystem::create_directories(folder.Path() / "data");
    // The text breaks off inside the array and is not valid JSON, so the whole file is given up
    // and the schedule starts empty.
    TestFolder::Write(path, R"({"pending": [{"id": 1, "fireTime": "not a time"}, {"title": "no id"}, 5)");
    engine::Log::SetCapture(true);
    auto broken = Open();
    EXPECT_TRUE(broken->Pending().empty());

    // Valid JSON this time: only the entry with the bad time is dropped, and its neighbour loads.
    TestFolder::Write(path, R"({"pending": [{"id": 1, "fireTime": "bad"},
                                            {"id": 2, "title": "ok", "fireTime": "2026-01-02T20:00:00Z"}]})");
    auto partly = Open();
    engine::Log::SetCapture(false);
    EXPECT_EQ(Ids(partly->Pending()), (std::vector<int>{2}));
    EXPECT_EQ(partly->Pending()[0].fireTime, At(2026, 1, 2, 20));
}

TEST_F(DesktopNotificationsTest, PermissionIsGrantedAndTheLevelAsksForIt) {
    auto service = Open();
    EXPECT_FALSE(service->HasPermission());
    // Android asks for the notification permission at run time from API level 33 on, so code that
    // checks the level will take the asking path on the desktop too.
    EXPECT_GE(service->ApiLevel(), 33);
    // Starts as Denied, so the Granted below can only come from the callback, which must run
    // before RequestPermission returns.
    PermissionResult answer = PermissionResult::Denied;
    service->RequestPermission([&](PermissionResult r) { answer = r; });
    EXPECT_EQ(answer, PermissionResult::Granted);
    EXPECT_TRUE(service->HasPermission());
}
