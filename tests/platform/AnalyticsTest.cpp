/*
 * Checks two analytics implementations: a fake that keeps the calls in one in-memory log, and a
 * desktop one that writes each send as a JSON line to a file. The fake serves attribution, engine
 * and app analytics as well as push messaging, so a test can compare call order across services.
 * Answers to dependency checks, push tokens and messages are held back until the matching pump
 * runs, and the tests look at the state before and after it.
 */
#include "platform/DesktopAnalytics.h"
#include "platform/FakeAnalytics.h"
#include "tests/platform/TestFolder.h"

#include "engine/util/JsonText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using platform::AnalyticsParameters;
using platform::AnalyticsRecord;
using platform::FakeAnalytics;

namespace {

// Gives "service/kind/name"; a record without a name ends in a slash, as in "app/collection/".
std::string Describe(const AnalyticsRecord& r) {
    return std::string(platform::ToString(r.service)) + "/" + platform::ToString(r.kind) + "/" + r.name;
}

std::vector<std::string> Describe(const std::vector<AnalyticsRecord>& records) {
    std::vector<std::string> lines;
    for (const AnalyticsRecord& r : records) {
        lines.push_back(Describe(r));
    }
    return lines;
}

} // namespace

TEST(FakeAnalytics, OneLogInCallOrderAcrossServices) {
    FakeAnalytics fake;
    // Three interfaces of one object, so the calls below share a log whichever reference they go
    // through.
    platform::Attribution& attribution = fake;
    platform::EngineAnalytics& engineAnalytics = fake;
    platform::AppAnalytics& app = fake;

    attribution.TrackEvent("ab12cd");
    engineAnalytics.CustomEvent("Progress", {{"CharaClear", std::int64_t{3}}});
    app.LogEvent("Progress", {{"CharaClear", std::int64_t{3}}});
    app.SetUserProperty("CharaClear", "3");
    attribution.TrackRevenue("zz99yy", 120.0, "TWD");

    EXPECT_EQ(
        Describe(fake.Log()),
        (std::vector<std::string>{"attribution/event/ab12cd", "engine/event/Progress", "app/event/Progress",
                                  "app/userProperty/CharaClear", "attribution/revenue/zz99yy"}));
    // The value is a variant and std::get throws on another held type, so this also proves that
    // the integer was stored as int64_t and not as a double or text.
    EXPECT_EQ(std::get<std::int64_t>(fake.Log()[1].parameters[0].second), 3);
    // A user property keeps its value in text, while events carry theirs in parameters.
    EXPECT_EQ(fake.Log()[3].text, "3");
    EXPECT_DOUBLE_EQ(fake.Log()[4].amount, 120.0);
    EXPECT_EQ(fake.Log()[4].currency, "TWD");
    EXPECT_FALSE(fake.NothingSent());
}

TEST(FakeAnalytics, NothingSentIgnoresSwitchesChecksAndEmptyTokens) {
    FakeAnalytics fake;
    // An empty token leaves no record at all, which is why the log checked at the end holds just
    // the switch and the dependency check.
    fake.TrackEvent("");
    fake.TrackRevenue("", 1.0, "TWD");
    fake.SetCollectionEnabled(true);
    bool checked = false;
    fake.CheckDependencies([&](const std::string& status) { checked = status == "available"; });
    fake.PumpCallbacks();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(fake.CollectionEnabled());
    // The log has two records by now, so NothingSent goes by the kind of record and not by an
    // empty log.
    EXPECT_TRUE(fake.NothingSent());
    EXPECT_EQ(Describe(fake.Log()), (std::vector<std::string>{"app/collection/", "app/dependencyCheck/"}));
}

TEST(FakeAnalytics, DependencyCheckAnswersFromThePumpWithTheSetStatus) {
    FakeAnalytics fake;
    fake.SetDependencyStatus("missing");
    std::string status;
    fake.CheckDependencies([&](const std::string& s) { status = s; });
    // The answer waits for the pump even though the status was already known at the call.
    EXPECT_TRUE(status.empty());
    fake.PumpCallbacks();
    EXPECT_EQ(status, "missing");
}

TEST(FakeAnalytics, PushTokenAndMessagesReachHandlersAtThePump) {
    FakeAnalytics fake;
    std::vector<std::string> seen;
    fake.SetTokenHandler([&](const std::string& token) { seen.push_back("token " + token); });
    fake.SetMessageHandler([&](const platform::PushMessage& m) {
        // count comes first because at throws for a missing key; a message without a url is noted
        // as "url -".
        seen.push_back("url " + (m.data.count("url") ? m.data.at("url") : std::string("-")));
    });
    fake.DeliverToken("tok");
    fake.DeliverMessage({"t", "b", {{"url", "https://example.com/"}, {"other", "x"}}});
    fake.DeliverMessage({"t", "b", {{"other", "x"}}});
    EXPECT_TRUE(seen.empty());
    fake.PumpMessages();
    // Token and messages arrive in delivery order, through two different handlers.
    EXPECT_EQ(seen, (std::vector<std::string>{"token tok", "url https://example.com/", "url -"}));
    EXPECT_EQ(Describe(fake.Log()),
              (std::vector<std::string>{"push/token/", "push/message/", "push/message/"}));
    // Incoming pushes are logged but do not count as sends.
    EXPECT_TRUE(fake.NothingSent());
}

TEST(DesktopAnalytics, WritesOneJsonLinePerSend) {
    TestFolder folder;
    const std::string path = folder.File("data/analytics.jsonl");
    {
        // The service is destroyed at the end of this block, so the rows read below are what it
        // leaves on disk.
        platform::DesktopAnalytics desktop(path);
        desktop.TrackEvent("ab12cd");
        // Parameter names may be plain digits, and one event may mix text and numbers; both must
        // survive as JSON keys and typed values.
        desktop.CustomEvent("PurchaseItem", {{"3", std::string("none")}, {"item_price", 120.5}});
        desktop.LogEvent("purchase", {{"currency", std::string("TWD")}, {"value", 120.5}});
        desktop.SetUserProperty("PurchaseItem", "3");
        desktop.TrackEvent("");      // not sent
        desktop.CustomEvent("", {}); // not sent
        desktop.TrackRevenue("zz99yy", 120.5, "TWD");
    }
    std::istringstream lines(TestFolder::Read(path));
    std::vector<nlohmann::json> rows;
    for (std::string line; std::getline(lines, line);) {
        auto parsed = engine::JsonText::Parse(line);
        ASSERT_TRUE(parsed) << line;
        rows.push_back(parsed.value);
    }
    // Seven calls were made; the empty token and the empty event name write no line, which leaves
    // five.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]["service"], "attribution");
    EXPECT_EQ(rows[0]["token"], "ab12cd");
    EXPECT_EQ(rows[1]["service"], "engine");
    EXPECT_EQ(rows[1]["name"], "PurchaseItem");
    EXPECT_EQ(rows[1]["parameters"]["3"], "none");
    EXPECT_DOUBLE_EQ(rows[1]["parameters"]["item_price"].get<double>(), 120.5);
    EXPECT_EQ(rows[2]["service"], "app");
    EXPECT_EQ(rows[2]["parameters"]["currency"], "TWD");
    EXPECT_EQ(rows[3]["kind"], "userProperty");
    EXPECT_EQ(rows[3]["value"], "3");
    EXPECT_EQ(rows[4]["kind"], "revenue");
    EXPECT_EQ(rows[4]["currency"], "TWD");
    for (const auto& row : rows) {
        EXPECT_TRUE(row["time"].is_string());
    }
}

TEST(DesktopAnalytics, AppEventsStopWhileCollectionIsOff) {
    TestFolder folder;
    const std::string path = folder.File("analytics.jsonl");
    platform::DesktopAnalytics desktop(path);
    desktop.SetCollectionEnabled(false);
    desktop.LogEvent("login", {{"Login", std::int64_t{1}}});
    desktop.SetCollectionEnabled(true);
    desktop.LogEvent("login", {{"Login", std::int64_t{1}}});
    const std::string text = TestFolder::Read(path);
    // One line for each collection switch and one for the second login; the login sent while
    // collection was off is dropped, not kept for later.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    // Equal first and last positions mean the text occurs no more than once.
    EXPECT_EQ(text.find("\"event\""), text.rfind("\"event\""));
}

TEST(DesktopAnalytics, GivesOnePushTokenOnceHandlersAreSet) {
    TestFolder folder;
    platform::DesktopAnalytics desktop(folder.File("analytics.jsonl"));
    std::vector<std::string> tokens;
    desktop.SetTokenHandler([&](const std::string& token) { tokens.push_back(token); });
    // This test sets both handlers before it pumps; the message handler has nothing to do because
    // only the token is checked.
    desktop.SetMessageHandler([](const platform::PushMessage&) {});
    desktop.PumpMessages();
    ASSERT_EQ(tokens.size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 is a prefix test.
    EXPECT_EQ(tokens[0].rfind("desktop-", 0), 0u);
}
