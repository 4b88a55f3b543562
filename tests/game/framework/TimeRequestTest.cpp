/*
 * Runs the server time request over real HTTP against a server in the same process, which listens
 * on a thread of its own. A test sets the reply, starts the request and polls the client until a
 * callback sets its flag; then it checks the clock.
 */
#include "ClockFixture.h"

#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <thread>

namespace game {
namespace {

// The time request through the engine's HTTP client against a local server.
class TimeRequestTest : public test::ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        server_.Get("/api/times.php", [this](const httplib::Request&, httplib::Response& res) {
            // Read on the server's thread at each request, so a test must change reply_ before it
            // sends one.
            res.set_content(reply_, "application/json");
        });
        server_.set_keep_alive_max_count(1); // one request per connection: stop() need not wait
        // The system picks a free port, so parallel runs do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server runs, so that neither a request nor stop() can come too early.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine::Settings::Current().Set("/backend/baseUrl", "http://127.0.0.1:" + std::to_string(port_));
        UseDeviceZone("Etc/GMT+5");
    }
    void TearDown() override {
        // stop() makes the listening call return; only then can join() finish.
        server_.stop();
        thread_.join();
        ClockTest::TearDown();
    }
    // Polls like the frame loop until the request is answered (at most 5 s).
    static void PollUntil(const bool& done) {
        // done refers to the test's own flag, so a callback that sets it ends the loop. Running
        // out of time is not reported here.
        for (int i = 0; i < 5000 && !done; ++i) {
            engine::HttpClient::Instance().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string reply_ = R"({"status":1,"datetime":"2018-05-17 17:00:00"})";
};

TEST_F(TimeRequestTest, ServerTimeIsApplied) {
    bool done = false;
    bool failed = false;
    test::FakeClockBackend::Install().failed = [&](int) { failed = done = true; };
    DateTimeServer::SetOnServerTimeUpdated([] {});
    DateTimeServer::RequestServerTime([&] { done = true; });
    PollUntil(done);
    EXPECT_FALSE(failed);
    // Etc/GMT+5 lies five hours behind UTC, as the sign in these names is reversed. 17:00 read as
    // UTC+9 is 08:00 UTC, which is 03:00 on the device.
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), "2018-05-17 03:00:00");
}

TEST_F(TimeRequestTest, ReplyWithoutDatetimeIsAFailedRequest) {
    reply_ = R"({"status":1})";
    SetClock("2020-01-01 00:00:00");
    bool done = false;
    int code = 0;
    test::FakeClockBackend::Install().failed = [&](int c) {
        code = c;
        done = true;
    };
    DateTimeServer::RequestServerTime([&] { done = true; });
    PollUntil(done);
    EXPECT_EQ(code, -2);
    // A failed request leaves the clock as it was set.
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), "2020-01-01 00:00:00");
}

} // namespace
} // namespace game
