/*
 * Checks what outlives a request: data across restarts, changes made through a second database
 * connection, date keys under parallel load, seeding, content files, the admin commands and the
 * command line. The storage tests mostly swap the fixture's in-memory server for one on a file,
 * since a restart or a second connection needs shared data on disk. The admin tests run commands
 * against the stores of the running server and then look at the HTTP replies, so a command counts
 * as working when players would see its effect. Commands return 0 on success, 1 for an unknown
 * user and 2 for bad arguments.
 */
#include "ServerFixture.h"

#include "server/AdminCommand.h"
#include "server/ContentFiles.h"
#include "server/Schema.h"
#include "server/ServerOptions.h"

#include <atomic>
#include <sstream>
#include <thread>
#include <vector>

namespace server_test {
namespace {

class StorageTest : public ServerFixture {};

TEST_F(StorageTest, RestartKeepsUsersAndBalances) {
    // SetUp has already started a server on an in-memory database, which has to go before one on a
    // file takes its place.
    StopServer();
    const std::string db = folder_.File("zund.sqlite3");
    StartServer(db);
    std::string key = NewUser();
    json params = {{"Settlement",
                    {{"point_key", "diamond"},
                     {"count", 50},
                     {"buy_date_key", "b1"},
                     {"item_id", ""},
                     {"receipt", ""},
                     {"price", "0"},
                     {"currency_unit", ""}}}};
    ASSERT_EQ(Post("/zund/Point/add_point", {{"user_key", key}, {"params", params.dump()}})["status"], 205);
    // Stopping closes the server but leaves the temporary folder, so the file is there for the
    // second start.
    StopServer();

    StartServer(db);
    json reply = Post("/zund/Point/get_point", {{"user_key", key}});
    ASSERT_EQ(reply["status"], 204);
    EXPECT_EQ(reply["point"]["diamond"]["compensation"], 50);
    // The Settlement section makes the user a paid one even with a price of "0" and no receipt.
    EXPECT_EQ(reply["is_paid_user"], true);
    // The applied date keys survive too: the resend after a restart changes nothing.
    EXPECT_EQ(Post("/zund/Point/add_point",
                   {{"user_key", key}, {"params", params.dump()}})["point"]["diamond"]["compensation"],
              50);
}

TEST_F(StorageTest, AdminChangesFromAnotherConnectionReachTheRunningServer) {
    StopServer();
    // A file is needed because two SQLite connections to ":memory:" would each get their own empty
    // database.
    const std::string path = folder_.File("zund.sqlite3");
    StartServer(path);
    EXPECT_EQ(Post("/zund/Point/get_game_info")["Game"]["state"], 200);

    // What the admin command does: its own connection to the same file.
    server::Database adminDb;
    ASSERT_TRUE(adminDb.Open(path));
    server::GameStore adminGame(adminDb);
    server::UserStore adminUsers(adminDb);
    server::GiftStore adminGifts(adminDb);
    // This clock is not tied to the fixture's time. The gift below therefore names its start,
    // 2024-01-01, which lies before the server's 2024-06-01, so the server lists it.
    server::ServerClock clock;
    server::AdminCommand admin(adminGame, adminUsers, adminGifts, clock);
    std::ostringstream out;
    ASSERT_EQ(admin.Run({"maintenance", "on"}, out), 0);
    // The running server must see the new state on the next request, so it may not hold on to a
    // game record it read earlier.
    EXPECT_EQ(Post("/zund/Point/get_game_info")["Game"]["state"], 300);
    ASSERT_EQ(admin.Run({"maintenance", "off"}, out), 0);
    EXPECT_EQ(Post("/zund/Point/get_game_info")["Game"]["state"], 200);
    // A user's state and a gift from the other connection reach it as well.
    std::string key = NewUser();
    ASSERT_EQ(admin.Run({"user-state", key, "3"}, out), 0);
    ASSERT_EQ(
        admin.Run({"gift", "add", key, "--point-id", "1", "--count", "5", "--from", "2024-01-01 00:00:00"},
                  out),
        0);
    json reply = Post("/zund/Point/get_point", {{"user_key", key}});
    EXPECT_EQ(reply["client_user_state"], 3);
    EXPECT_EQ(reply["gifts"].size(), 1u);
}

TEST_F(StorageTest, ParallelGrantsAndUsesOnTheDatabaseFileApplyEachDateKeyOnce) {
    StopServer();
    StartServer(folder_.File("zund.sqlite3"));
    std::string key = NewUser();
    const int kThreads = 8;
    // 8 threads send 10 grants each, 80 requests with just 10 different keys, so 10 grants of 3
    // points count: 30 points. The 80 uses have keys of their own and take 1 point each, so at
    // most 30 of them can succeed.
    const int kGrants = 10;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own client and connection, so the requests really overlap at the
            // server.
            httplib::Client client("127.0.0.1", server_->Port());
            for (int i = 0; i < kGrants; ++i) {
                // Every thread sends the same date keys: each is applied once.
                json grant = {{"Free",
                               {{"point_key", "diamond"},
                                {"count", 3},
                                {"give_date_key", "g" + std::to_string(i)},
                                {"give_reason", 2}}}};
                auto res = client.Post("/zund/Point/add_point",
                                       httplib::Params{{"user_key", key}, {"params", grant.dump()}});
                json use = {{"Free",
                             {{"point_key", "diamond"},
                              {"count", 1},
                              {"use_date_key", "u" + std::to_string(t) + "-" + std::to_string(i)},
                              {"use_reason", 1}}}};
                auto used = client.Post("/zund/Point/use_point",
                                        httplib::Params{{"user_key", key}, {"params", use.dump()}});
                auto read = client.Post("/zund/Point/get_point", httplib::Params{{"user_key", key}});
                // Threads count failures for one check after the join. A use needs only a reply,
                // because it may rightly be refused when no points are there at that moment; a
                // grant must answer 205 even as a repeat. The text search relies on JSON written
                // without spaces.
                if (!res || res->body.find("\"status\":205") == std::string::npos || !used || !read ||
                    read->body.find("\"status\":204") == std::string::npos) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
    json reply = Post("/zund/Point/get_point", {{"user_key", key}});
    // Ten grants of 3 applied once each; every use that found a point took one.
    std::int64_t free = reply["point"]["diamond"]["free"].get<std::int64_t>();
    // The test reads the server's database directly, beside the server's own threads, so it holds
    // the read lock for both queries.
    auto lock = server_->Db().ReadLock();
    auto st = server_->Db().Prepare("SELECT COUNT(*) FROM applied_keys WHERE kind = 'use_free'");
    ASSERT_TRUE(st.Step());
    // How many uses found a point depends on timing, so the expected balance comes from the
    // applied keys: with 30 uses booked it is 0, with 28 it is 2. A lost or doubled booking breaks
    // the sum. No user filter is needed, as the database holds one user.
    EXPECT_EQ(free, kGrants * 3 - st.Int(0));
    st.Run();
    auto grants =
        server_->Db().Prepare("SELECT COUNT(*) FROM point_histories WHERE type = 'FreePointHistory'");
    ASSERT_TRUE(grants.Step());
    // 80 grant requests must leave 10 history rows, so a repeat does not write a row even when it
    // races with the first.
    EXPECT_EQ(grants.Int(0), kGrants);
}

// Uses the store without a server. The schema has to be applied first, since the store works on
// its tables.
TEST(GameStoreTest, ALaterSeedAddsKeysButKeepsChangedOnes) {
    TempFolder folder;
    server::Database db;
    ASSERT_TRUE(db.Open(folder.File("zund.sqlite3")));
    ASSERT_TRUE(server::Schema::Apply(db));
    server::GameStore game(db);
    ASSERT_TRUE(game.AddSeed({{"game_id", 42}, {"game", {{"state", 200}}}}));
    ASSERT_TRUE(game.Set("game", {{"state", 300}}));
    // Seeding works by top-level key: "game" and "game_id" exist and keep 300 and 42, while the
    // notice date is new and gets added. This lets a newer seed bring new keys without undoing
    // what an operator changed.
    ASSERT_TRUE(game.AddSeed(
        {{"game_id", 7}, {"game", {{"state", 200}}}, {"notice_latest_datetime", "2024-01-01 00:00:00"}}));
    EXPECT_EQ(game.State(), 300);
    EXPECT_EQ(game.GameId(), 42);
    EXPECT_EQ(game.NoticeLatestDatetime(), "2024-01-01 00:00:00");
    // A seed has to be an object; an array has no keys to add and is refused.
    EXPECT_FALSE(game.AddSeed(json::array()));
}

TEST_F(StorageTest, ContentFilesAreServedFromTheFolderOnly) {
    std::filesystem::create_directories(folder_.File("content/house_ad_image"));
    std::filesystem::create_directories(folder_.File("content/Android"));
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // request asks for them.
    std::ofstream(folder_.File("content/house_ad_image/icon.png"), std::ios::binary) << "PNGDATA";
    std::ofstream(folder_.File("content/Android/set1.zip"), std::ios::binary) << "ZIPDATA";
    // Lies beside the content folder, not in it: the target for the paths that try to climb out.
    std::ofstream(folder_.File("secret.txt")) << "secret";

    auto res = client_->Get("/contents/house_ad_image/icon.png");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "PNGDATA");
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
    // The Android folder is reached from the root, while the image above needs the /contents
    // prefix, though both lie in the same content folder.
    res = client_->Get("/Android/set1.zip");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "ZIPDATA");
    res = client_->Get("/contents/missing.png");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);

    // Resolve is asked directly, so the paths reach it exactly as written here.
    server::ContentFiles files(folder_.File("content"));
    // The link's own path is inside the folder and looks harmless. It is refused because of where
    // it leads, so checking the text of a path is not enough.
    std::filesystem::create_symlink(folder_.File("secret.txt"), folder_.File("content/link.txt"));
    // Refused are steps to a parent, hidden names, absolute paths, empty path parts, links that
    // lead outside, folders and the empty path.
    for (const char* bad : {"../secret.txt", "house_ad_image/../../secret.txt", ".hidden", "/etc/passwd",
                            "house_ad_image//icon.png", "link.txt", "house_ad_image", ""}) {
        EXPECT_FALSE(files.Resolve(bad)) << bad;
    }
    // The counterpart to the list above: a plain file still resolves, so the refusals do not come
    // from refusing everything.
    EXPECT_TRUE(files.Resolve("house_ad_image/icon.png"));
}

class AdminTest : public ServerFixture {
protected:
    // Runs one command on the running server's own stores and clock, so "now" means the fixture's
    // time. Returns the command's exit code and hands over the printed text if asked.
    int Admin(const std::vector<std::string>& args, std::string* output = nullptr) {
        std::ostringstream out;
        server::ZundService& service = server_->Service();
        server::AdminCommand admin(service.Game(), service.Users(), service.Gifts(), service.Clock());
        int code = admin.Run(args, out);
        if (output) {
            *output = out.str();
        }
        return code;
    }
    // The templates are JSON text inside the reply and need a second parse. Fetching them over
    // HTTP shows what a client would get, not just what was stored.
    json Templates() {
        json reply = Post("/zund/Point/get_game_info");
        return json::parse(reply["Game"]["text_template"].get<std::string>());
    }
};

TEST_F(AdminTest, MaintenanceOnAndOff) {
    ASSERT_EQ(Admin({"maintenance", "on", "--remarks", "系統維修中", "--until", "2024-06-01 15:00:00"}), 0);
    json info = Post("/zund/Point/get_game_info");
    EXPECT_EQ(info["Game"]["state"], 300);
    EXPECT_EQ(info["Game"]["maintenance_remarks"], "系統維修中");
    EXPECT_EQ(info["Game"]["maintenance_datetime"], "2024-06-01 15:00:00");
    // The operator's text also reaches refused calls, under the name maintenance_common_remarks.
    EXPECT_EQ(Post("/zund/EndPoint/addClientUser")["maintenance_common_remarks"], "系統維修中");
    ASSERT_EQ(Admin({"maintenance", "off"}), 0);
    EXPECT_EQ(Post("/zund/Point/get_game_info")["Game"]["state"], 200);

    ASSERT_EQ(Admin({"service-end", "on"}), 0);
    // The end of service is a state of its own, 400, next to 300 for maintenance; switching either
    // off leads back to 200.
    EXPECT_EQ(Post("/zund/Game/get_game_status/42/")["state"], 400);
    ASSERT_EQ(Admin({"service-end", "off"}), 0);
    EXPECT_EQ(Post("/zund/Game/get_game_status/42/")["state"], 200);
}

TEST_F(AdminTest, ReleaseTimesAndForcedUpdate) {
    ASSERT_EQ(Admin({"release", "9and10", "2024-07-01 00:00:00"}), 0);
    // Characters are released in pairs: "12" alone changes the switch for 11 and 12, just as
    // "9and10" names its pair in full. "now" is stored as the current Japan time, 12:00:00 on the
    // fixture's clock.
    ASSERT_EQ(Admin({"release", "12", "now"}), 0);
    json templates = Templates();
    EXPECT_EQ(templates["charastate_lock_switch_9and10"], "2024-07-01 00:00:00");
    EXPECT_EQ(templates["charastate_lock_switch_11and12"], "2024-06-01 12:00:00");

    ASSERT_EQ(Admin({"force-update", "on", "1.2.0", "2024-06-02 00:00:00"}), 0);
    json info = Post("/zund/Point/get_game_info")["force_update_info"];
    EXPECT_EQ(info, (json{{"force_update_flg", true},
                          {"force_update_start", "2024-06-02 00:00:00"},
                          {"version", "1.2.0"}}));
    ASSERT_EQ(Admin({"force-update", "off"}), 0);
    // Switching it off keeps the entry with a false flag; the entry is missing only as long as
    // nobody has set one.
    EXPECT_EQ(Post("/zund/Point/get_game_info")["force_update_info"]["force_update_flg"], false);

    std::string shown;
    ASSERT_EQ(Admin({"show"}, &shown), 0);
    EXPECT_NE(shown.find("charastate_lock_switch_9and10: 2024-07-01 00:00:00"), std::string::npos);
}

TEST_F(AdminTest, BadCommandsChangeNothing) {
    // Each line breaks one rule, such as month 13, a user state of 4, a count of 0, a point and an
    // item in one gift, or an end before the start.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"reboot"},
        {"release", "8", "2024-07-01 00:00:00"},
        {"release", "9", "tomorrow"},
        {"release", "9", "2024-13-01 00:00:00"},
        {"maintenance", "maybe"},
        {"maintenance", "on", "--until", "soon"},
        {"force-update", "on"},
        {"template", "set", "debug"},
        {"template", "clear", "debug"},
        {"user-state", "somekey"},
        {"user-state", "somekey", "4"},
        {"gift", "add"},
        {"gift", "add", "somekey", "--count", "5"},
        {"gift", "add", "somekey", "--point-id", "1", "--item-id", "2", "--count", "5"},
        {"gift", "add", "somekey", "--point-id", "99", "--count", "5"},
        {"gift", "add", "somekey", "--item-id", "2", "--count", "0"},
        {"gift", "add", "somekey", "--item-id", "2", "--count", "1", "--from", "2024-07-01 00:00:00",
         "--until", "2024-06-01 00:00:00"},
        {"gift", "add", "somekey", "--item-id", "2", "--count", "1", "--until", "later"},
        {"ad-frequency", "5", "1"},
        {"ad-frequency", "video", "1", "100"},
        {"ad-frequency", "5", "-1", "100"},
        {"ad-frequency", "5", "1", "lots"},
    };
    for (const auto& args : bad) {
        // "somekey" belongs to no user, which alone would give 1. The expected 2 means the
        // arguments are checked before the user is looked up.
        EXPECT_EQ(Admin(args), 2);
    }
    EXPECT_EQ(Post("/zund/Point/get_game_info")["Game"]["state"], 200);
    // The seed's own value, so neither of the bad release dates was written.
    EXPECT_EQ(Templates()["charastate_lock_switch_9and10"], "2099-12-31 00:00:00");
}

TEST_F(AdminTest, TextTemplatesAreSetAndRemoved) {
    ASSERT_EQ(Admin({"template", "set", "allow_product_server_debug_mode", "true"}), 0);
    // Values are kept as text, so 4711 comes back as a string and not as a number.
    ASSERT_EQ(Admin({"template", "set", "debug", "4711"}), 0);
    ASSERT_EQ(Admin({"template", "set", "android_share", "一起來玩吧！{0}"}), 0);
    // The release switches are ordinary templates as well and can be set by their full name.
    ASSERT_EQ(Admin({"template", "set", "charastate_lock_switch_11and12", "2024-08-01 00:00:00"}), 0);
    json templates = Templates();
    EXPECT_EQ(templates["allow_product_server_debug_mode"], "true");
    EXPECT_EQ(templates["debug"], "4711");
    EXPECT_EQ(templates["android_share"], "一起來玩吧！{0}");
    EXPECT_EQ(templates["charastate_lock_switch_11and12"], "2024-08-01 00:00:00");
    EXPECT_EQ(templates["idfa_display_location"], "title"); // the others stay

    ASSERT_EQ(Admin({"template", "remove", "debug"}), 0);
    EXPECT_FALSE(Templates().contains("debug"));
    std::string shown;
    ASSERT_EQ(Admin({"show"}, &shown), 0);
    EXPECT_NE(shown.find("allow_product_server_debug_mode: true"), std::string::npos) << shown;
}

TEST_F(AdminTest, AdFrequenciesReachTheStartUpReplies) {
    // The arguments are type, slot counted from 0, and frequency, so this one ends up in
    // ads["5"][1].
    ASSERT_EQ(Admin({"ad-frequency", "5", "1", "100"}), 0);
    ASSERT_EQ(Admin({"ad-frequency", "7", "1", "30"}), 0); // a type the seed lacks, slots filled up to it
    json ads = json::parse(Post("/zund/Point/get_game_info")["ad_manages"].get<std::string>());
    EXPECT_EQ(ads["5"][0]["frequency"], 70); // the other slot stays
    EXPECT_EQ(ads["5"][1]["frequency"], 100);
    EXPECT_EQ(ads["3"][0]["frequency"], 25);
    ASSERT_EQ(ads["7"].size(), 2u);
    EXPECT_EQ(ads["7"][0]["frequency"], 0);
    EXPECT_EQ(ads["7"][1]["frequency"], 30);
}

TEST_F(AdminTest, UserStateReachesTheStartUpReplies) {
    std::string key = NewUser();
    EXPECT_EQ(Post("/zund/Point/get_point", {{"user_key", key}})["client_user_state"], 0);
    ASSERT_EQ(Admin({"user-state", key, "3"}), 0);
    EXPECT_EQ(Post("/zund/Point/get_point", {{"user_key", key}})["client_user_state"], 3);
    // The state is valid but the user does not exist, so the code is 1 and not 2.
    EXPECT_EQ(Admin({"user-state", "nosuchuser", "3"}), 1);
}

TEST_F(AdminTest, BackendGiftsOfPointsAndItems) {
    std::string key = NewUser();
    // No dates and no item name are given: the gift is open at once, and its content takes the
    // gift's name.
    ASSERT_EQ(Admin({"gift", "add", key, "--point-id", "1", "--count", "30", "--name", "維修補償"}), 0);
    ASSERT_EQ(
        Admin({"gift", "add", key, "--item-id", "2", "--count", "3", "--name", "活動獎勵", "--item-name",
               "糖果", "--from", "2024-06-01 00:00:00", "--until", "2024-06-30 23:59:59"}),
        0);
    // Not open yet: starts tomorrow.
    ASSERT_EQ(Admin({"gift", "add", key, "--item-id", "2", "--count", "1", "--from", "2024-06-02 00:00:00"}),
              0);
    EXPECT_EQ(Admin({"gift", "add", "nosuchuser", "--item-id", "2", "--count", "1"}), 1);

    json gifts = Post("/zund/gift/get_gift", {{"user_key", key}});
    ASSERT_EQ(gifts["status"], 209);
    // Three gifts were stored, but the one that starts on 2024-06-02 is not open at the fixture's
    // time.
    ASSERT_EQ(gifts["gifts"].size(), 2u);
    // The two gifts are told apart by name, so the test does not depend on the order of the list.
    json points = gifts["gifts"][0]["name"] == "維修補償" ? gifts["gifts"][0] : gifts["gifts"][1];
    json items = gifts["gifts"][0]["name"] == "維修補償" ? gifts["gifts"][1] : gifts["gifts"][0];
    EXPECT_EQ(points["GiftContent"][0],
              (json{{"item_name", "維修補償"}, {"point_id", 1}, {"gift_item_id", 0}, {"count", 30}}));
    EXPECT_EQ(items["GiftContent"][0],
              (json{{"item_name", "糖果"}, {"point_id", 0}, {"gift_item_id", 2}, {"count", 3}}));
    EXPECT_EQ(items["end_datetime"], "2024-06-30 23:59:59");

    json received =
        Post("/zund/gift/receive_gift", {{"user_key", key}, {"all_receive_gift", "1"}, {"gift_id", "0"}});
    ASSERT_EQ(received["status"], 210);
    // Takes the two open gifts. Only the one with points moves the balance, by 30; the candy is
    // just reported.
    EXPECT_EQ(received["received_gifts"].size(), 2u);
    EXPECT_EQ(received["point"]["diamond"]["free"], 30);
}

TEST(ServerOptionsTest, CommandLine) {
    auto o = server::ServerOptions::Parse({"--port", "0", "--bind", "127.0.0.1", "--port-file", "p", "--db",
                                           ":memory:", "--fault", "drop:/api/times.php", "--clock-offset",
                                           "86400"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.config.port, 0);
    EXPECT_EQ(o.config.clockOffsetSeconds, 86400);
    EXPECT_EQ(o.portFile, "p");
    EXPECT_EQ(o.config.dbPath, ":memory:");
    ASSERT_EQ(o.config.faults.size(), 1u);

    // Options before the first command word belong to the server; from "maintenance" on, the words
    // are passed along untouched, so "--remarks" is not taken for an unknown option.
    auto admin =
        server::ServerOptions::Parse({"admin", "--data-dir", "d", "maintenance", "on", "--remarks", "x"});
    EXPECT_TRUE(admin.admin);
    EXPECT_EQ(admin.dataDir, "d");
    EXPECT_EQ(admin.adminArgs, (std::vector<std::string>{"maintenance", "on", "--remarks", "x"}));

    // Mistakes come back as an error text, not as an exception. Ports end at 65535, so 70000 is
    // out of range, and "1day" fails because the whole word has to be a number.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--port", "70000"},
                                               {"--port", "x"},
                                               {"--port"},
                                               {"--fault", "nonsense"},
                                               {"--what"},
                                               {"--clock-offset", "1day"}}) {
        EXPECT_FALSE(server::ServerOptions::Parse(bad).error.empty());
    }
}

} // namespace
} // namespace server_test
