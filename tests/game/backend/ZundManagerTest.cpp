/*
 * Runs the backend client against the fixture's local server: a request is started, PumpIdle
 * carries it to its end, and then client state, posted notifications, opened dialogs, preferences
 * and the captured log are checked. Failures come from WriteFaults or from editing the server's
 * records under its database lock. The other half concerns time: the backend's dates are Japan
 * time while the game clock runs in the device's zone, so forced updates and maintenance ends need
 * converting before they are compared.
 */
#include "BackendFixture.h"

#include "game/backend/ZundErrorDialogCreator.h"
#include "game/framework/AESCryption.h"
#include "game/framework/seams/INotifications.h"
#include "game/framework/seams/IPlayerRecord.h"

namespace game::test {
namespace {

class ZundManagerTest : public BackendTest {};

TEST_F(ZundManagerTest, OverlappingRequestsEachRunTheirOwnContinuation) {
    // LoadPoint sends nothing without a user key, so one has to be obtained before the requests
    // are made.
    NewUserKey();
    // The first reply arrives last.
    WriteFaults({{{"path", "/zund/Point/get_point"}, {"mode", "delay"}, {"seconds", 0.3}}});
    int first = 0;
    int second = 0;
    client_->LoadPoint([&] { ++first; }, false);
    client_->LoadGameInfo([&] { ++second; }, false);
    // Both requests are in flight here; each keeps its own continuation, so the second must not
    // overwrite the first.
    EXPECT_TRUE(client_->IsConnecting());
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Each finish carries its own request type.
    std::vector<int> finishedTypes;
    for (const auto& [name, type] : posts_) {
        if (name == "ZundConnectingFinished") {
            finishedTypes.push_back(type);
        }
    }
    // Each request posts its finish twice. The undelayed game info request ends first and gives
    // 14, 14; the delayed point request follows with 3, 3. A request type kept in one shared
    // variable would mix these up.
    EXPECT_EQ(finishedTypes, (std::vector<int>{14, 14, 3, 3}));
    EXPECT_EQ(presenter_->CountDialogs(ZundErrorDialogCreator::kZundError), 0);
}

TEST_F(ZundManagerTest, TickAdvancesTheClockOncePerSecondOfFrames) {
    SetClock("2024-06-01 12:00:00");
    // Three seconds of frames make three ticks, and each tick moves the game clock on by one
    // second.
    StepSeconds(3.0);
    EXPECT_EQ(Clock(), "2024-06-01 12:00:03");
    // No frames (as in the background): no ticks.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Clock(), "2024-06-01 12:00:03");
    // Other subscribers share the same tick.
    int ticks = 0;
    // Owner::None ties the subscription to no object's lifetime, so it has to be disposed by hand;
    // the callback refers to the local counter and must not outlive it.
    auto subscription = ZundManager::OnUpdate().Subscribe(engine::Owner::None(), [&] { ++ticks; });
    StepSeconds(2.0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(Clock(), "2024-06-01 12:00:05");
    subscription.Dispose();
    // A transfer receive holds the clock.
    client_->_isInheritanceReceiving = true;
    // Frames still run for two seconds, yet the clock stays at :05 while the flag is set.
    StepSeconds(2.0);
    EXPECT_EQ(Clock(), "2024-06-01 12:00:05");
}

TEST_F(ZundManagerTest, FirstLaunchGetsAUserKeyAndLaterLaunchesLoadWithIt) {
    ASSERT_TRUE(client_->GetUserKey().empty());
    bool done = false;
    // On a first launch this one call both obtains the key and loads the game record; the
    // continuation runs only once the replies are in.
    client_->AddClientUser([&] { done = true; }, false);
    ASSERT_TRUE(PumpIdle());
    ASSERT_TRUE(done);
    const std::string key = client_->GetUserKey();
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(client_->CanPointRequest());
    EXPECT_TRUE(client_->HasGame());
    EXPECT_EQ(client_->GameId(), 42);
    EXPECT_EQ(client_->GetTemplateText("idfa_display_location"), "title");
    EXPECT_EQ(client_->GetTemplateText("debug"), "");
    EXPECT_EQ(Clock(), "2024-06-01 12:00:00"); // Japan time in a Japan device zone
    const int userId = client_->ClientUserId();

    // The new client works on the same preferences: the stored key survives, while the game record
    // lived in the old client and must be loaded again.
    ResetClient();
    EXPECT_EQ(client_->GetUserKey(), key);
    EXPECT_FALSE(client_->HasGame());
    bool again = false;
    client_->AddClientUser([&] { again = true; }, false); // a key is stored: nothing is sent
    EXPECT_FALSE(client_->IsConnecting());
    bool loaded = false;
    client_->LoadPoint([&] { loaded = true; }, false);
    ASSERT_TRUE(PumpIdle());
    // With a key already stored the continuation is dropped, not called at once, so code that must
    // go on after a later launch has to hang on LoadPoint instead.
    EXPECT_FALSE(again);
    EXPECT_TRUE(loaded);
    // The same id after the restart shows that the stored key still names the first user and no
    // second one was made.
    EXPECT_EQ(client_->ClientUserId(), userId);
    EXPECT_EQ(client_->GetPaidPoint(Zund::Point{0}), 0);
}

TEST_F(ZundManagerTest, WithoutUserIdsTheCallbackRunsAtOnceAndLoadPointNeedsAKey) {
    // With user ids switched off, AddClientUser calls its continuation before returning, which is
    // why nothing is pumped here. LoadPoint differs: without a key it drops both the request and
    // its continuation.
    client_->SetUserIDIssue(ZundManager::ZundUserIDIssue::No);
    bool done = false;
    client_->AddClientUser([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(client_->IsConnecting());
    bool loaded = false;
    client_->LoadPoint([&] { loaded = true; }, false);
    EXPECT_FALSE(client_->IsConnecting());
    EXPECT_FALSE(loaded);
}

TEST_F(ZundManagerTest, UserKeyIsStoredEncipheredWithTheSettingsPair) {
    client_->SaveUserKey("user-key-123");
    // A fresh client cannot answer from memory, so the GetUserKey below has to read the preference
    // and decipher it.
    ResetClient();
    const std::string stored = engine::Preferences::Instance().GetString(ZundManager::CLIENT_USER_KEY);
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("user-key-123"), std::string::npos);
    // The initialisation vector is passed before the key; both must be the pair from the settings,
    // or a stored key can no longer be read.
    EXPECT_EQ(AESCryption::Decrypt(stored, kAesIV, kAesKey), "user-key-123");
    EXPECT_EQ(client_->GetUserKey(), "user-key-123");
    // The preference file on disk holds no plain key either.
    EXPECT_EQ(engine::FileBytes::Read(root_ + "/data/preferences.json").value_or("").find("user-key-123"),
              std::string::npos);

    client_->ResetUserKey();
    EXPECT_EQ(client_->GetUserKey(), "");
}

TEST_F(ZundManagerTest, UnreadableStoredKeyReadsAsNone) {
    // Spaces and exclamation marks are not base64, so deciphering fails. The client then answers
    // with an empty key, just as on a first launch, and leaves a log line.
    engine::Preferences::Instance().SetString(ZundManager::CLIENT_USER_KEY, "not base64 at all!!");
    EXPECT_EQ(client_->GetUserKey(), "");
    EXPECT_NE(engine::Log::Captured().find("stored user key cannot be read"), std::string::npos);
}

TEST_F(ZundManagerTest, RawRepliesAreLoggedWithSecretsMasked) {
    // Cleared first, so that the searches below see only this test's traffic.
    engine::Log::ClearCapture();
    bool done = false;
    client_->AddClientUser([&] { done = true; }, true);
    ASSERT_TRUE(PumpIdle());
    ASSERT_TRUE(done);
    const std::string log = engine::Log::Captured();
    const std::string key = client_->GetUserKey();
    ASSERT_FALSE(key.empty());
    // Only the value is masked; the field name and the status stay readable, so the log still
    // serves for tracing a reply.
    EXPECT_NE(log.find("\"user_key\":\"***\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"status\":203"), std::string::npos);
    EXPECT_EQ(log.find(key), std::string::npos);
    // The enciphered form counts as a secret as well and must not appear in the log either.
    EXPECT_EQ(log.find(engine::Preferences::Instance().GetString(ZundManager::CLIENT_USER_KEY)),
              std::string::npos);

    // A point request's form (key, receipt) never reaches the log.
    client_->AddPoint(nullptr, true, Zund::Point{0}, 1, "pack", Clock(), "receipt-secret", 30.0f, "TWD", 0,
                      ZundManager::PointGiveReason::EXTRA, 0, false);
    // The log is searched again only after the request has ended, so that lines written on
    // completion are covered too.
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(engine::Log::Captured().find(key), std::string::npos);
    EXPECT_EQ(engine::Log::Captured().find("receipt-secret"), std::string::npos);
}

TEST_F(ZundManagerTest, PlainHttpOnlyToThisMachine) {
    // The host is not this machine, so the client has to refuse the request itself because of the
    // plain scheme.
    UseBackend("http://example.invalid:8080");
    client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
    bool done = false;
    client_->LoadGameInfo([&] { done = true; }, false);
    ASSERT_TRUE(PumpIdle());
    EXPECT_FALSE(done);
    ASSERT_EQ(presenter_->CountDialogs(ZundErrorDialogCreator::kZundError), 1);
    // A refusal is reported like a failed connection: the continuation is skipped and the dialog's
    // message carries the code -1.
    EXPECT_NE(presenter_->opened.back().message.find("-1"), std::string::npos);
    EXPECT_NE(engine::Log::Captured().find("plain HTTP is only used to this machine"), std::string::npos);
}

TEST_F(ZundManagerTest, ErrorDialogsOnlyWithADialogCanvasAndOneAtATime) {
    // The path "*" matches every request, so each load below is answered with status 500.
    WriteFaults({{{"path", "*"}, {"mode", "status"}, {"status", 500}}});
    presenter_->dialogCanvas = false;
    client_->LoadGameInfo(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    // Without a canvas to hold it the failure opens nothing.
    EXPECT_TRUE(presenter_->opened.empty());

    presenter_->dialogCanvas = true;
    // Two failures in a row: the second finds the first one's dialog still open and adds none.
    client_->LoadGameInfo(nullptr, false);
    client_->LoadGameInfo(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(presenter_->CountDialogs(ZundErrorDialogCreator::kZundError), 1);
    presenter_->CloseDialog(ZundErrorDialogCreator::kRequestErrorName);
    client_->LoadGameInfo(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    // CountDialogs counts what was ever opened, closed dialogs included. Closing the first made
    // room for another, so the total goes from 1 to 2.
    EXPECT_EQ(presenter_->CountDialogs(ZundErrorDialogCreator::kZundError), 2);
}

TEST_F(ZundManagerTest, ConnectionErrorTextByScene) {
    ZundErrorDialogCreator::Context context = client_->ErrorDialogContext();
    // The first argument is the game state and the second the connection code. With state 0 the
    // code picks the text and is appended to the message; with states 300 and 400 the state
    // decides.
    ZundDialogView view = ZundErrorDialogCreator::SetView(0, -1, context);
    EXPECT_EQ(view.title, "網路連接錯誤");
    EXPECT_EQ(view.message, "返回主畫面\n錯誤代碼：-1");
    view = ZundErrorDialogCreator::SetView(400, 0, context);
    EXPECT_EQ(view.title, "服務終止");
    // State 400 offers neither button, so the player cannot get past this dialog with yes or
    // close.
    EXPECT_FALSE(view.showYes);
    EXPECT_FALSE(view.showClose);
    view = ZundErrorDialogCreator::SetView(300, 0, context);
    EXPECT_EQ(view.title, "確認");
    EXPECT_EQ(view.yesLabel, "官方Twitter");
    EXPECT_TRUE(view.showClose);
}

TEST_F(ZundManagerTest, GameRecordInMaintenanceOpensOneDialogPerState) {
    {
        // The server's records are changed under its database mutex, and the block ends before the
        // request is pumped: a handler waiting for the same mutex could not answer while the test
        // held it.
        std::lock_guard lock(server_->Db().Mutex());
        // The whole record is read, changed and written back, so that only the state differs from
        // what the server normally sends.
        json game = server_->Service().Game().Get("game");
        game["state"] = 300;
        server_->Service().Game().Set("game", game);
    }
    client_->LoadGameInfo(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    // "ZundConnectingFinished" came twice; one maintenance dialog.
    EXPECT_EQ(CountPosts("ZundConnectingFinished"), 2);
    ASSERT_EQ(presenter_->CountDialogs(ZundErrorDialogCreator::kZundError), 1);
    // The object name ends in the state, 300 here, which tells this dialog from the one for state
    // 0.
    EXPECT_EQ(presenter_->opened.back().objectName, "ZundErrorDialog300");
}

TEST_F(ZundManagerTest, GetGameBeforeAnyLoadOpensTheErrorDialogWithStateZero) {
    EXPECT_EQ(client_->GetGame(), nullptr);
    // The second call meets the dialog opened by the first, so two calls still leave one entry.
    EXPECT_EQ(client_->GetGame(), nullptr);
    ASSERT_EQ(presenter_->opened.size(), 1u);
    EXPECT_EQ(presenter_->opened[0].objectName, "ZundErrorDialog0");
    EXPECT_EQ(client_->GetTemplateText("debug"), "");
}

// One row of the forced update table: the order as the server stores it, and whether it must block
// an app of version 1.0.0.
struct ForceCase {
    const char* name;
    json order;
    bool blocks;
};

TEST_F(ZundManagerTest, ForcedUpdateOnlyForOlderOrUncomparableVersions) {
    // The app is 1.0.0 (settings "/version"); the game clock is 2024-06-01 12:00:00.
    const ForceCase cases[] = {
        {"newer version named",
         {{"force_update_flg", true}, {"force_update_start", "2024-01-01 00:00:00"}, {"version", "1.1.0"}},
         true},
        {"same version",
         {{"force_update_flg", true}, {"force_update_start", "2024-01-01 00:00:00"}, {"version", "1.0.0"}},
         false},
        {"older version",
         {{"force_update_flg", true}, {"force_update_start", "2024-01-01 00:00:00"}, {"version", "0.9.5"}},
         false},
        {"flag off",
         {{"force_update_flg", false}, {"force_update_start", "2024-01-01 00:00:00"}, {"version", "2.0"}},
         false},
        {"not started",
         {{"force_update_flg", true}, {"force_update_start", "2030-01-01 00:00:00"}, {"version", "2.0"}},
         false},
        // An order whose version cannot be compared names no exception: every app waits for the update.
        {"no version",
         {{"force_update_flg", true}, {"force_update_start", "2024-01-01 00:00:00"}, {"version", ""}},
         true},
        {"version not a number",
         {{"force_update_flg", true}, {"force_update_start", "2024-01-01 00:00:00"}, {"version", "latest"}},
         true},
        {"version missing",
         {{"force_update_flg", true}, {"force_update_start", "2024-01-01 00:00:00"}},
         true},
    };
    // The version is in the settings before the client is rebuilt, so the new client never works
    // with another one.
    engine::Settings::Current().Set("/version", "1.0.0");
    ResetClient();
    NewUserKey();
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(server_->Db().Mutex());
            server_->Service().Game().Set("force_update_info", c.order);
        }
        // The changed order reaches the client with this reply; until then it would go on judging
        // by the previous row's order.
        client_->LoadPoint(nullptr, false);
        ASSERT_TRUE(PumpIdle());
        // Dialogs from the load or the previous row are forgotten, so the count below belongs to
        // the check alone.
        presenter_->opened.clear();
        // The check is more than a query: when it answers true it also opens the update dialog.
        // Version 1.1.0 is above 1.0.0 and blocks, 0.9.5 is below and does not, and a start in
        // 2030 is still ahead of the clock.
        EXPECT_EQ(client_->IsMustForceUpdate(), c.blocks);
        EXPECT_EQ(presenter_->CountDialogs(ZundManager::kForceUpdateDialog), c.blocks ? 1 : 0);
    }
}

// The backend's dates are Japan time; the game clock runs in the device's zone.
struct ZoneCase {
    const char* zone;
    const char* clockAfterLoad; // the server's 12:00:00 in Japan, in that zone
};
// Japan is nine hours ahead of UTC and Taipei eight, so 12:00 in Japan is 11:00 in Taipei and
// 03:00 in UTC.
const ZoneCase kZones[] = {{"Asia/Taipei", "2024-06-01 11:00:00"}, {"UTC", "2024-06-01 03:00:00"}};

TEST_F(ZundManagerTest, ForcedUpdateStartIsJapanTimeInEveryDeviceZone) {
    for (const ZoneCase& zone : kZones) {
        SCOPED_TRACE(zone.zone);
        // Each zone starts from a fresh fixture, so no clock or record carries over. The pair
        // stays balanced: this TearDown ends the SetUp that came before, and the framework's own
        // TearDown ends the last round.
        TearDown();
        SetUp();
        // The zone name is captured by value, so the provider does not depend on the loop
        // variable; the pointer itself refers to a string literal and stays valid.
        DateTimeServer::SetDeviceZoneProvider([z = zone.zone] { return std::string(z); });
        engine::Settings::Current().Set("/version", "1.0.0");
        NewUserKey();
        // Half an hour before the server's now and half an hour after, both in Japan time.
        for (const auto& [start, due] :
             {std::pair{"2024-06-01 11:30:00", true}, std::pair{"2024-06-01 12:30:00", false}}) {
            SCOPED_TRACE(start);
            {
                std::lock_guard lock(server_->Db().Mutex());
                server_->Service().Game().Set(
                    "force_update_info",
                    {{"force_update_flg", true}, {"force_update_start", start}, {"version", "2.0.0"}});
            }
            client_->LoadPoint(nullptr, false);
            ASSERT_TRUE(PumpIdle());
            EXPECT_EQ(Clock(), zone.clockAfterLoad);
            // In UTC the start 11:30 becomes 02:30, before the clock's 03:00, so the update is
            // due; 12:30 becomes 03:30 and is not. Comparing the unconverted 11:30 with 03:00
            // would wrongly give "not due".
            EXPECT_EQ(client_->IsMustForceUpdate(), due);
        }
    }
}

TEST_F(ZundManagerTest, MaintenanceEndIsJapanTimeInEveryDeviceZone) {
    // The offset is measured from the maintenance end; titleBack says whether closing the dialog
    // then returns to the title.
    struct Case {
        int minutesAfterEnd;
        bool titleBack;
    };
    for (const ZoneCase& zone : kZones) {
        SCOPED_TRACE(zone.zone);
        TearDown();
        SetUp();
        DateTimeServer::SetDeviceZoneProvider([z = zone.zone] { return std::string(z); });
        const json game = {{"state", 300}, {"maintenance_datetime", "2024-06-01 12:00:00"}};
        for (const Case c : {Case{10, true}, Case{-10, false}}) {
            SCOPED_TRACE(c.minutesAfterEnd);
            // The game clock in the device zone, c minutes after (or before) the end in Japan.
            SetClock(DateTimeServer::GetDateTimeToStr(
                DateTimeServer::GetDateTime(zone.clockAfterLoad).AddSeconds(c.minutesAfterEnd * 60)));
            int titleBacks = 0;
            ZundErrorDialogCreator::Context context = client_->ErrorDialogContext();
            // The record is handed over by pointer without any load, so it has to live until
            // onClose has run.
            context.game = &game;
            context.titleBack = [&] { ++titleBacks; };
            // Closing compares the clock with the converted end. In UTC the end is 03:00: at 03:10
            // the close goes back to the title, at 02:50 it does not.
            ZundErrorDialogCreator::SetView(300, 0, context).onClose();
            EXPECT_EQ(titleBacks, c.titleBack ? 1 : 0);
        }
    }
}

TEST_F(ZundManagerTest, BackendTimesConvertIntoTheDeviceZone) {
    for (const ZoneCase& zone : kZones) {
        SCOPED_TRACE(zone.zone);
        TearDown();
        SetUp();
        DateTimeServer::SetDeviceZoneProvider([z = zone.zone] { return std::string(z); });
        std::optional<engine::DateTime> local = DateTimeServer::BackendTimeToGameTime("2024-06-01 12:00:00");
        ASSERT_TRUE(local);
        EXPECT_EQ(DateTimeServer::GetDateTimeToStr(*local), zone.clockAfterLoad);
        // Text that is no date gives an empty optional, so callers must test the result before
        // using it.
        EXPECT_FALSE(DateTimeServer::BackendTimeToGameTime("next week"));
    }
}

TEST_F(ZundManagerTest, TimeRequestAsksTheHostTheClientChose) {
    std::string asked;
    // This replacement answers within the call, so the recorded address can be checked right after
    // RequestServerTime without pumping.
    DateTimeServer::SetHttpGet(
        [&](const std::string& url, int, std::function<void(bool, const std::string&)> done) {
            asked = url;
            done(true, R"({"datetime":"2024-06-02 08:00:00"})");
        });
    // The test server's host comes from this setting and is reached over HTTPS; the localhost
    // choice below uses plain HTTP with the port of the running test server.
    engine::Settings::Current().Set("/zund/testHost", "test.backend.example");
    client_->SetConnectUrlServer(ZundManager::ZundConnectServer::TestServer);
    DateTimeServer::RequestServerTime();
    EXPECT_EQ(asked, "https://test.backend.example/api/times.php");
    client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
    DateTimeServer::RequestServerTime();
    EXPECT_EQ(asked, "http://127.0.0.1:" + std::to_string(server_->Port()) + "/api/times.php");
}

TEST_F(ZundManagerTest, ResumeRefetchesServerTimeOnlyWithAGameRecord) {
    // The two fakes only count calls. They are registered as services, which is how the resume
    // handling reaches them.
    struct Player : IPlayerRecord {
        int resumed = 0;
        void ResumeHeartTimer() override { ++resumed; }
    };
    struct Notifications : INotifications {
        int cancelled = 0;
        void CancelAll() override { ++cancelled; }
    };
    auto player = std::make_shared<Player>();
    auto notifications = std::make_shared<Notifications>();
    GameServices::Register<IPlayerRecord>(player);
    GameServices::Register<INotifications>(notifications);
    int& resumed = player->resumed;
    int& cancelled = notifications->cancelled;
    DateTimeServer::SetHttpGet(
        [](const std::string&, double, std::function<void(bool, const std::string&)> done) {
            done(true, R"({"datetime":"2024-06-02 08:00:00"})");
        });
    // No game record is loaded yet, so this resume must skip the time request. The Japanese log
    // line says just that: at Android start-up the time is not fetched.
    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);
    EXPECT_EQ(resumed, 0);
    EXPECT_NE(engine::Log::Captured().find("Android起動時。時間取得しない"), std::string::npos);

    client_->LoadGameInfo(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);
    // Now that a record exists, the resume fetches the time and restarts the heart timer, possibly
    // some frames later, hence the wait.
    EXPECT_TRUE(PumpUntil([&] { return resumed == 1; }));
    // The counter is not reset between the rounds, so 4 covers all four SetPaused calls, those
    // without a game record included.
    EXPECT_EQ(cancelled, 4);
    // Only the date and hour are compared, because ticks during the wait may already have moved
    // the seconds on.
    EXPECT_EQ(Clock().substr(0, 13), "2024-06-02 08");
}

} // namespace
} // namespace game::test
