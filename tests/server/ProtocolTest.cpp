/*
 * Drives a running game server over loopback HTTP and checks the JSON, text and HTML it sends
 * back. Each test gets a fresh server, database and hand-set clock from the fixture, creates a
 * user where one is needed, posts forms through Post and compares the reply, often reading the
 * balance again to see that a refused or repeated request left it alone. Game outcomes are numbers
 * in the "status" or "state" member of the body, while the HTTP status stays 200 for them, so both
 * layers are checked. Some tests reach into the server's own stores to set up gifts, notices or
 * the game state before asking over HTTP.
 */
#include "ServerFixture.h"

#include <regex>

namespace server_test {
namespace {

// Checks the shape alone: a month of 99 would match too.
const std::regex kDateTime(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");

// Builds the params of an add_point call. A count of 0 leaves its section out, so (key, 0, 5)
// gives just "Free" and (key, 0, 0) an empty object. The paid count shows up in the balance as
// "compensation", the free one as "free". Both sections carry the same date key, and each still
// counts once.
json AddParams(const std::string& dateKey, int paid, int free) {
    json params = json::object();
    if (paid > 0) {
        params["Settlement"] = {{"point_key", "diamond"},  {"count", paid}, {"item_id", "pack1"},
                                {"buy_date_key", dateKey}, {"receipt", ""}, {"price", "120"},
                                {"currency_unit", "TWD"}};
    }
    if (free > 0) {
        params["Free"] = {{"point_key", "diamond"},
                          {"count", free},
                          {"give_date_key", dateKey},
                          {"give_reason", 2},
                          {"gift_id", -1}};
    }
    return params;
}

class ProtocolTest : public ServerFixture {
protected:
    // The params object travels as JSON text inside one form field, hence the dump. Posting it as
    // nested form data would give the server nothing to parse.
    json AddPoint(const std::string& key, const json& params) {
        return Post("/zund/Point/add_point?unique_id=test&platform_id=2&version_no=1.0",
                    {{"user_key", key}, {"params", params.dump()}});
    }
    // Asks the server again instead of trusting an earlier reply, so a test sees what was really
    // stored. If the request fails, Post returns a discarded value and the subscript throws, which
    // gtest reports as a failure.
    json Balance(const std::string& key) {
        return Post("/zund/Point/get_point", {{"user_key", key}})["point"]["diamond"];
    }
};

TEST_F(ProtocolTest, NewUserKeyIsLowerAlnumAndCarriesTheStartUpMembers) {
    json reply = Post("/zund/EndPoint/addClientUser?unique_id=test&platform_id=2&version_no=1.0",
                      {{"platform", "2"}, {"device_name", "pc"}, {"device_os", "linux"}});
    ASSERT_EQ(reply["status"], 203);
    // regex_match has to cover the whole string, so the key is exactly 20 characters long.
    EXPECT_TRUE(std::regex_match(reply["user_key"].get<std::string>(), std::regex("[a-z0-9]{20}")));
    for (const char* member : {"point", "is_paid_user", "Game", "client_user_id", "client_user_state",
                               "game_id", "gifts", "notice_latest_datetime", "datetime"}) {
        EXPECT_TRUE(reply.contains(member)) << member;
    }
    // Comparing the whole object also fails on an extra member, not just on a wrong number.
    EXPECT_EQ(reply["point"]["diamond"], (json{{"free", 0}, {"compensation", 0}}));
    EXPECT_EQ(reply["is_paid_user"], false);
    EXPECT_EQ(reply["Game"]["state"], 200);
    EXPECT_EQ(reply["datetime"], "2024-06-01 12:00:00"); // Japan time
    // The text templates travel as a JSON text; the last four characters wait.
    json templates = json::parse(reply["Game"]["text_template"].get<std::string>());
    // Dates in this fixed-width form sort as text in time order, so a plain string comparison
    // shows that the release still lies ahead of the fixture's clock.
    EXPECT_GT(templates["charastate_lock_switch_9and10"].get<std::string>(), "2024-06-01 12:00:00");
    EXPECT_GT(templates["charastate_lock_switch_11and12"].get<std::string>(), "2024-06-01 12:00:00");
    for (const char* legal :
         {"terms_of_service", "privacy_policy", "act_of_specified_cm_trans", "payment_services_act"}) {
        EXPECT_FALSE(reply["Game"][legal].get<std::string>().empty()) << legal;
    }
    // A second registration with the same device data must give another key. The form fields do
    // not identify a user.
    EXPECT_NE(NewUser(), reply["user_key"]);
}

TEST_F(ProtocolTest, GetPointAnswersTheBalancesAndAdSettings) {
    std::string key = NewUser();
    json reply = Post("/zund/Point/get_point?unique_id=test&platform_id=2&version_no=1.0",
                      {{"user_key", key}, {"issued_inheritance_password", "1"}});
    ASSERT_EQ(reply["status"], 204);
    for (const char* member :
         {"point", "is_paid_user", "Game", "client_user_id", "client_user_state", "game_id", "gifts",
          "notice_latest_datetime", "datetime", "point_histories", "is_inheritance", "ad_manages"}) {
        EXPECT_TRUE(reply.contains(member)) << member;
    }
    // The key is handed out at registration and is not repeated when an existing user loads.
    EXPECT_FALSE(reply.contains("user_key"));
    EXPECT_FALSE(reply.contains("force_update_info")); // the seed sets none
    // The ad settings are JSON text inside the JSON reply and need a second parse. They are keyed
    // by type as a string, then by slot from 0, so ads["3"][1] is the second slot of type 3.
    json ads = json::parse(reply["ad_manages"].get<std::string>());
    EXPECT_EQ(ads["5"][0]["frequency"], 70);
    EXPECT_EQ(ads["3"][1]["frequency"], 60);
}

TEST_F(ProtocolTest, UnknownOrMalformedUserKeysAreRefused) {
    // One stored user is needed for the quote case to mean something: a key that turned the lookup
    // into an always-true condition would find this row, while an empty table would hide it.
    NewUser();
    // The form encoder escapes these values, so the server gets them as written; "x%00y" arrives
    // with a literal percent sign, not a zero byte.
    for (const char* key : {"", "nosuchuser0000000000", "ABC", "' OR 1=1 --", "a\"b", "x%00y"}) {
        for (const char* path : {"/zund/Point/get_point", "/zund/Point/add_point", "/zund/gift/get_gift",
                                 "/zund/EndPoint/inheritanceCheckComplete"}) {
            // The params are a valid empty object, which add_point accepts for a known user, so
            // the 501 can come from the key alone.
            json reply = Post(path, {{"user_key", key}, {"params", "{}"}});
            EXPECT_EQ(reply["status"], 501) << path << " " << key;
        }
    }
}

// Works without a user key and has its own status, 212, so a client can read the game state before
// it has registered.
TEST_F(ProtocolTest, GameInformationWithoutUser) {
    json reply = Post("/zund/Point/get_game_info?unique_id=test&platform_id=2&version_no=1.0");
    ASSERT_EQ(reply["status"], 212);
    for (const char* member : {"Game", "game_id", "notice_latest_datetime", "datetime", "ad_manages"}) {
        EXPECT_TRUE(reply.contains(member)) << member;
    }
    EXPECT_TRUE(std::regex_match(reply["datetime"].get<std::string>(), kDateTime));
}

TEST_F(ProtocolTest, ServerTimeIsJapanTime) {
    // Goes through the client directly because Post sends forms and this path is read with GET.
    auto res = client_->Get("/api/times.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(json::parse(res->body)["datetime"], "2024-06-01 12:00:00");
}

TEST_F(ProtocolTest, PointAddAppliesEachDateKeyOnce) {
    std::string key = NewUser();
    // Both sections are applied in one call: 100 paid become "compensation", 20 free become
    // "free", and each section leaves its own history entry, which makes two.
    json first = AddPoint(key, AddParams("2024-06-01 12:00:00compen", 100, 20));
    ASSERT_EQ(first["status"], 205);
    EXPECT_EQ(first["point"]["diamond"], (json{{"free", 20}, {"compensation", 100}}));
    EXPECT_EQ(first["is_paid_user"], true);
    EXPECT_EQ(first["game_id"], 42);
    ASSERT_EQ(first["point_histories"].size(), 2u);

    // The client's resend carries the same date key: success, nothing changes.
    json again = AddPoint(key, AddParams("2024-06-01 12:00:00compen", 100, 20));
    EXPECT_EQ(again["status"], 205);
    EXPECT_EQ(again["point"], first["point"]);
    EXPECT_EQ(again["point_histories"].size(), 2u);

    // A new date key is a new grant, so 20 + 5 gives 25 free points while the 100 paid ones stay.
    json other = AddPoint(key, AddParams("2024-06-01 12:00:05compen", 0, 5));
    EXPECT_EQ(other["point"]["diamond"], (json{{"free", 25}, {"compensation", 100}}));
    EXPECT_EQ(other["point_histories"][0]["type"], "FreePointHistory");
    // The reason is the give_reason sent by AddParams, and the point key "diamond" is answered as
    // point id 1.
    EXPECT_EQ(other["point_histories"][0]["reason"], 2);
    EXPECT_EQ(other["point_histories"][0]["point_id"], 1);

    // No section at all is a success with nothing to do, not a malformed request.
    json empty = AddPoint(key, json::object());
    EXPECT_EQ(empty["status"], 205);
    EXPECT_EQ(empty["point"], other["point"]);
}

TEST_F(ProtocolTest, MalformedPointAddsChangeNothing) {
    std::string key = NewUser();
    // Covers text that is not JSON, JSON that is not an object, a section that is not an object, a
    // negative or non-numeric count, a missing date key, an empty or unknown point key, and a
    // count of 99999999999, which does not fit in 32 bits.
    const std::vector<std::string> bad = {
        "not json",
        "[1,2]",
        R"({"Free": 5})",
        R"({"Free": {"point_key": "diamond", "count": -5, "give_date_key": "k1"}})",
        R"({"Free": {"point_key": "diamond", "count": "many", "give_date_key": "k1"}})",
        R"({"Free": {"point_key": "diamond", "count": 5}})",
        R"({"Free": {"point_key": "", "count": 5, "give_date_key": "k1"}})",
        R"({"Free": {"point_key": "x'; DROP TABLE users; --", "count": 5, "give_date_key": "k1"}})",
        R"({"Settlement": {"point_key": "diamond", "count": 99999999999, "buy_date_key": "k1"}})",
    };
    for (const std::string& params : bad) {
        json reply = Post("/zund/Point/add_point", {{"user_key", key}, {"params", params}});
        // The 403 is the status inside the body. Post would have returned a discarded value had
        // the HTTP status been anything but 200.
        EXPECT_EQ(reply["status"], 403) << params;
    }
    // Checked once after the whole list, so a single entry that slipped through would show up
    // here.
    EXPECT_EQ(Balance(key), (json{{"free", 0}, {"compensation", 0}}));
}

TEST_F(ProtocolTest, PointUseSpendsOnceAndRefusesOverdraft) {
    std::string key = NewUser();
    AddPoint(key, AddParams("k0", 10, 10));
    // Both sections use the key "u1" and both must still be applied, so a date key is spent per
    // kind of booking, not once for the whole request. From 10 and 10 this leaves 10 - 3 = 7 free
    // and 10 - 4 = 6 paid.
    json params = {
        {"Settlement", {{"point_key", "diamond"}, {"count", 4}, {"use_date_key", "u1"}, {"reason", 1}}},
        {"Free", {{"point_key", "diamond"}, {"count", 3}, {"use_date_key", "u1"}, {"use_reason", 1}}}};
    json reply = Post("/zund/Point/use_point", {{"user_key", key}, {"params", params.dump()}});
    ASSERT_EQ(reply["status"], 206);
    EXPECT_EQ(reply["point"]["diamond"], (json{{"free", 7}, {"compensation", 6}}));
    // The same request again is a resend: the balances stay at 7 and 6 instead of dropping to 4
    // and 2.
    reply = Post("/zund/Point/use_point", {{"user_key", key}, {"params", params.dump()}});
    EXPECT_EQ(reply["point"]["diamond"], (json{{"free", 7}, {"compensation", 6}}));

    // A fresh key makes this a real spend and not a resend. 8 is one more than the 7 free points,
    // and the 6 paid points must not be used to cover the gap.
    json tooMuch = {
        {"Free", {{"point_key", "diamond"}, {"count", 8}, {"use_date_key", "u2"}, {"use_reason", 1}}}};
    reply = Post("/zund/Point/use_point", {{"user_key", key}, {"params", tooMuch.dump()}});
    EXPECT_EQ(reply["status"], 404);
    EXPECT_EQ(Balance(key), (json{{"free", 7}, {"compensation", 6}}));
}

TEST_F(ProtocolTest, GiftsAreListedReceivedOnceAndGrantPoints) {
    std::string key = NewUser();
    // An empty gift list has its own status, 407, rather than 209 with an empty array.
    EXPECT_EQ(Post("/zund/gift/get_gift", {{"user_key", key}})["status"], 407);

    auto user = server_->Service().Users().Find(key);
    ASSERT_TRUE(user);
    // A gift entry names either a point or an item and sets the other id to 0. Points go to the
    // balance on receipt; items leave it unchanged.
    json diamonds =
        json::array({{{"item_name", "鑽石"}, {"point_id", 1}, {"gift_item_id", 0}, {"count", 30}}});
    json candy = json::array({{{"item_name", "糖果"}, {"point_id", 0}, {"gift_item_id", 1}, {"count", 2}}});
    auto& gifts = server_->Service().Gifts();
    auto first = gifts.Add(user->id, "維修補償", "2024-05-01 00:00:00", "2024-07-01 00:00:00", diamonds);
    gifts.Add(user->id, "登入禮物", "2024-05-02 00:00:00", "2024-07-01 00:00:00", candy);
    // Opens in 2025, after the fixture's time of 2024-06-01, so it must stay out of the list and
    // out of "receive all" below.
    gifts.Add(user->id, "未來", "2025-01-01 00:00:00", "2025-02-01 00:00:00", candy);
    ASSERT_TRUE(first);

    json list = Post("/zund/gift/get_gift", {{"user_key", key}});
    ASSERT_EQ(list["status"], 209);
    ASSERT_EQ(list["gifts"].size(), 2u);
    EXPECT_EQ(list["gifts"][0]["GiftContent"][0]["count"], 30);

    // Receiving one gift answers what was received and what is still open, along with the new
    // balance: one gift each way, and 30 free points.
    json one = Post("/zund/gift/receive_gift", {{"user_key", key}, {"gift_id", std::to_string(*first)}});
    ASSERT_EQ(one["status"], 210);
    EXPECT_EQ(one["received_gifts"].size(), 1u);
    EXPECT_EQ(one["gifts"].size(), 1u);
    EXPECT_EQ(one["point"]["diamond"]["free"], 30);
    // A gift can be taken once. Asking again gives 408, as does an id that is not a number, and
    // neither grants points.
    EXPECT_EQ(
        Post("/zund/gift/receive_gift", {{"user_key", key}, {"gift_id", std::to_string(*first)}})["status"],
        408);
    EXPECT_EQ(Post("/zund/gift/receive_gift", {{"user_key", key}, {"gift_id", "abc"}})["status"], 408);

    // With all_receive_gift set, the 0 in gift_id picks no single gift. Just the candy is left to
    // take, since the diamonds are gone and the third gift is not open.
    json all =
        Post("/zund/gift/receive_gift", {{"user_key", key}, {"all_receive_gift", "1"}, {"gift_id", "0"}});
    ASSERT_EQ(all["status"], 210);
    EXPECT_EQ(all["received_gifts"].size(), 1u);
    EXPECT_TRUE(all["gifts"].empty());
    EXPECT_EQ(all["point"]["diamond"]["free"], 30); // items are the client's to add
    EXPECT_EQ(Post("/zund/gift/receive_gift",
                   {{"user_key", key}, {"all_receive_gift", "1"}, {"gift_id", "0"}})["status"],
              408);
}

TEST_F(ProtocolTest, GameStatusAndHouseAdsByGameId) {
    json status = Post("/zund/Game/get_game_status/42/");
    EXPECT_EQ(status["state"], 200);
    // An id other than the server's own game gets 500 in the body, still under HTTP 200.
    EXPECT_EQ(Post("/zund/Game/get_game_status/7/")["state"], 500);

    json ads = Post("/zund/GameHouseAdGroups/get/42/");
    ASSERT_EQ(ads["status"], 230);
    for (const char* placement : {"1", "2", "3", "4"}) {
        EXPECT_TRUE(ads[placement].contains("GameHouseAdGroup")) << placement;
        EXPECT_TRUE(ads[placement]["HouseAdInventory"].is_array()) << placement;
    }
    EXPECT_NE(ads["1"]["HouseAdInventory"][0]["ad_link"].get<std::string>().find('?'), std::string::npos);
    EXPECT_EQ(Post("/zund/GameHouseAdGroups/get/1/")["status"], 500);
}

TEST_F(ProtocolTest, MalformedRequestsGetAClearErrorAndTheServerStaysUp) {
    // Sent as a raw string because the form encoder would turn the broken escape, the empty pairs
    // and the field without a value into valid input. No usable key is left, hence 501.
    auto res =
        client_->Post("/zund/Point/get_point", "user_key=%ZZ&&=&params", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(json::parse(res->body)["status"], 501);

    res = client_->Post("/zund/NoSuch/path", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);

    // One byte over the limit. The test leaves the fixture's limits at their defaults, so a
    // default HttpLimits names the same number the server uses.
    res = client_->Post("/zund/Point/get_point", std::string(server::HttpLimits().maxBodyBytes + 1, 'a'),
                        "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);

    // A normal request at the end shows that the server still answers after the bad ones.
    EXPECT_EQ(Post("/zund/Point/get_game_info")["status"], 212);
}

TEST_F(ProtocolTest, MaintenanceRepliesFollowTheGameRecord) {
    std::string key = NewUser();
    auto& game = server_->Service().Game();
    // Set stores the whole record, so it is read first and changed in one place. The copy is kept
    // to switch the state back further down.
    json record = game.Get("game");
    record["state"] = 300;
    game.Set("game", record);

    // These calls would change stored data or hand over an account, and each is refused with 301
    // and a text for the player. Loading, below, still works and reports state 300, so the client
    // can learn about the maintenance.
    const std::vector<std::pair<std::string, httplib::Params>> refused = {
        {"/zund/EndPoint/addClientUser", {{"platform", "2"}}},
        {"/zund/Point/add_point", {{"user_key", key}, {"params", AddParams("m1", 0, 5).dump()}}},
        {"/zund/Point/use_point", {{"user_key", key}, {"params", "{}"}}},
        {"/zund/EndPoint/inheritanceUserDataSave",
         {{"client_password", "DataBackUpTypeInheritanceCodeIssuance"},
          {"user_key", key},
          {"savedata", "AAAA"}}},
        {"/zund/EndPoint/inheritance", {{"user_key", key}, {"client_password", "abc"}}},
    };
    for (const auto& [path, form] : refused) {
        json reply = Post(path, form);
        EXPECT_EQ(reply["status"], 301) << path;
        EXPECT_FALSE(reply["maintenance_common_remarks"].get<std::string>().empty()) << path;
    }
    json load = Post("/zund/Point/get_point", {{"user_key", key}});
    EXPECT_EQ(load["status"], 204);
    EXPECT_EQ(load["Game"]["state"], 300);
    json status = Post("/zund/Game/get_game_status/42/");
    EXPECT_EQ(status["state"], 300);
    EXPECT_TRUE(status.contains("maintenance_common_remarks"));
    // The refused grant of 5 points must not have been booked.
    EXPECT_EQ(Balance(key)["free"], 0);

    record["state"] = 200;
    game.Set("game", record);
    // The grant refused above is accepted once the state is back at 200.
    EXPECT_EQ(Post("/zund/Point/add_point",
                   {{"user_key", key}, {"params", AddParams("m1", 0, 5).dump()}})["status"],
              205);
}

TEST_F(ProtocolTest, ANewUserKeyAfterTheServiceEndCarriesTheServiceEndState) {
    auto& game = server_->Service().Game();
    json record = game.Get("game");
    record["state"] = 400;
    game.Set("game", record);
    // Not a maintenance refusal: a key and the game record whose state makes
    // the game show its service-end dialog.
    json reply = Post("/zund/EndPoint/addClientUser", {{"platform", "2"}});
    EXPECT_EQ(reply["status"], 203);
    EXPECT_FALSE(reply.value("user_key", std::string()).empty());
    EXPECT_EQ(reply["Game"]["state"], 400);
    EXPECT_FALSE(reply.contains("maintenance_common_remarks"));
    // The new key must belong to a stored user, so it can load like any other and sees the same
    // state.
    json load = Post("/zund/Point/get_point", {{"user_key", reply["user_key"]}});
    EXPECT_EQ(load["status"], 204);
    EXPECT_EQ(load["Game"]["state"], 400);
}

TEST_F(ProtocolTest, NoticePageListsTheNoticesNewestFirstAndEscaped) {
    auto& game = server_->Service().Game();
    // Stored oldest first, so the page has to sort by date to pass. The newer title holds markup
    // and the older body a line break.
    game.Set("notices",
             json::array({
                 {{"datetime", "2024-05-01 10:00:00"}, {"title", "舊的公告"}, {"body", "第一行\n第二行"}},
                 {{"datetime", "2024-06-01 10:00:00"}, {"title", "<script>x</script>"}, {"body", "a & b"}},
             }));
    auto res = client_->Get("/zund/infos/list/42?platform_id=2");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Refers into the response held by res, so it must not be used after res is assigned again
    // below.
    const std::string& page = res->body;
    // Holds for the whole page, so the page's own frame may not use a script tag either.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    size_t newest = page.find("&lt;script&gt;x&lt;/script&gt;");
    size_t older = page.find("舊的公告");
    ASSERT_NE(newest, std::string::npos);
    ASSERT_NE(older, std::string::npos);
    EXPECT_LT(newest, older);
    // The break tag has to arrive unescaped while the ampersand is escaped. Text must therefore be
    // escaped before line breaks are replaced, or the tag itself would be turned into text.
    EXPECT_NE(page.find("第一行<br>第二行"), std::string::npos);
    EXPECT_NE(page.find("a &amp; b"), std::string::npos);

    res = client_->Get("/zund/infos/list/7?platform_id=2");
    ASSERT_TRUE(res);
    // This page is HTML, so an unknown game id is a real HTTP 404 here and not a status in a JSON
    // body.
    EXPECT_EQ(res->status, 404);
}

TEST_F(ProtocolTest, SeedNoticesAreShown) {
    // The path ends in a slash here and without one in the test above; both forms must work.
    auto res = client_->Get("/zund/infos/list/42/?platform_id=2");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("關於資料移轉"), std::string::npos);
}

} // namespace
} // namespace server_test
