/*
 * Checks the faults a local server can be told to produce. Most tests write rules to the control
 * file while the server runs, send a request and look at the reply or the broken connection;
 * writing an empty list lifts the faults again. Rules can also be added from command line text,
 * whose parsing is tested separately without a server.
 */
#include "ServerFixture.h"

#include "server/FaultRule.h"

namespace server_test {
namespace {

using server::FaultRule;

class FaultTest : public ServerFixture {};

TEST_F(FaultTest, ForcedStatusAnswersWithoutDoingTheRequest) {
    std::string key = NewUser();
    WriteFaults({{{"path", "/zund/Point/get_point"}, {"mode", "status"}, {"status", 402}}});
    // The whole reply is compared, so a forced status carries no other field here.
    EXPECT_EQ(Post("/zund/Point/get_point", {{"user_key", key}}), (json{{"status", 402}}));
    EXPECT_EQ(Post("/zund/Point/get_game_info")["status"], 212); // other paths untouched

    // A trailing star matches every path that begins with the text before it.
    WriteFaults({{{"path", "/zund/EndPoint/*"}, {"mode", "status"}, {"status", 301}}});
    json reply = Post("/zund/EndPoint/addClientUser");
    EXPECT_EQ(reply["status"], 301);
    // A forced 301 comes with the maintenance text, unlike the bare 402 above.
    EXPECT_TRUE(reply.contains("maintenance_common_remarks"));

    WriteFaults({{{"path", "/zund/Game/get_game_status/42/"}, {"mode", "status"}, {"status", 300}}});
    reply = Post("/zund/Game/get_game_status/42/");
    // This path reports its result under "state", so the forced number has to go there and not
    // under "status".
    EXPECT_EQ(reply["state"], 300);
    EXPECT_FALSE(reply.contains("status"));

    WriteFaults(json::array());
    // The same request now gets its normal answer, which shows that the rule is gone.
    EXPECT_EQ(Post("/zund/Point/get_point", {{"user_key", key}})["status"], 204);
}

TEST_F(FaultTest, DelayOutlastsTheClientTimeout) {
    WriteFaults({{{"path", "*"}, {"mode", "delay"}, {"seconds", 0.5}}});
    // The arguments are seconds and microseconds, so the client gives up after 0.1 s, well before
    // the 0.5 s delay ends.
    client_->set_read_timeout(0, 100 * 1000);
    auto res = client_->Post("/zund/Point/get_game_info", httplib::Params{});
    EXPECT_FALSE(res);
    EXPECT_EQ(res.error(), httplib::Error::Read);
}

TEST_F(FaultTest, DropClosesTheConnectionBeforeTheReply) {
    WriteFaults({{{"path", "/zund/Point/get_game_info"}, {"mode", "drop"}}});
    auto res = client_->Post("/zund/Point/get_game_info", httplib::Params{});
    EXPECT_FALSE(res);
    WriteFaults(json::array());
    // The server survives the dropped connection and serves the next request.
    EXPECT_EQ(Post("/zund/Point/get_game_info")["status"], 212);
}

TEST_F(FaultTest, Http500AndOmittedStatus) {
    WriteFaults({{{"path", "/api/times.php"}, {"mode", "http500"}}});
    auto res = client_->Get("/api/times.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);

    WriteFaults({{{"path", "*"}, {"mode", "omit_status"}}});
    res = client_->Post("/zund/Point/get_game_info", httplib::Params{});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Searches the raw text, so the word may not appear at any depth of the reply.
    EXPECT_EQ(res->body.find("status"), std::string::npos);
    EXPECT_TRUE(json::parse(res->body).contains("Game"));
    res = client_->Post("/zund/Game/get_game_status/42/", httplib::Params{});
    // The fault also removes "state" where a path uses that name.
    EXPECT_FALSE(json::parse(res->body).contains("state"));
}

TEST_F(FaultTest, UnreadableControlFileMeansNoFaults) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // request is sent.
    std::ofstream(folder_.File("faults.json")) << "{not json";
    EXPECT_EQ(Post("/zund/Point/get_game_info")["status"], 212);
}

TEST_F(FaultTest, CommandLineRules) {
    server_->Faults().AddRule(*FaultRule::FromText("status:/zund/gift/get_gift:500"));
    EXPECT_EQ(Post("/zund/gift/get_gift", {{"user_key", NewUser()}})["status"], 500);
}

TEST(FaultRuleTest, CommandLineForms) {
    struct Case {
        std::string ruleText;
        bool ok;
        FaultRule::Mode mode;
        std::string path;
        int status;
        double seconds;
    };
    // Omitted parts take defaults: seconds become 25 and status 0. A status rule needs a number, a
    // delay may not be negative, and an unknown mode or an empty path is refused.
    const std::vector<Case> cases = {
        {"status:/zund/Point/get_point:402", true, FaultRule::Mode::Status, "/zund/Point/get_point", 402, 25},
        {"delay:*:0.5", true, FaultRule::Mode::Delay, "*", 0, 0.5},
        {"delay:/api/times.php", true, FaultRule::Mode::Delay, "/api/times.php", 0, 25},
        {"drop:/zund/*", true, FaultRule::Mode::Drop, "/zund/*", 0, 25},
        {"http500:*", true, FaultRule::Mode::Http500, "*", 0, 25},
        {"omit_status:*", true, FaultRule::Mode::OmitStatus, "*", 0, 25},
        {"status:*", false, {}, "", 0, 0},
        {"status:*:abc", false, {}, "", 0, 0},
        {"delay:*:-1", false, {}, "", 0, 0},
        {"explode:*", false, {}, "", 0, 0},
        {"drop", false, {}, "", 0, 0},
        {"drop::", false, {}, "", 0, 0},
    };
    for (const Case& c : cases) {
        auto rule = FaultRule::FromText(c.ruleText);
        ASSERT_EQ(rule.has_value(), c.ok) << c.ruleText;
        // A refused text yields no rule, so there are no fields to compare.
        if (!rule) {
            continue;
        }
        EXPECT_EQ(rule->mode, c.mode) << c.ruleText;
        EXPECT_EQ(rule->path, c.path) << c.ruleText;
        EXPECT_EQ(rule->status, c.status) << c.ruleText;
        EXPECT_DOUBLE_EQ(rule->seconds, c.seconds) << c.ruleText;
    }
    FaultRule prefix = *FaultRule::FromText("drop:/zund/EndPoint/*");
    EXPECT_TRUE(prefix.Matches("/zund/EndPoint/inheritance"));
    EXPECT_FALSE(prefix.Matches("/zund/Point/get_point"));
}

} // namespace
} // namespace server_test
