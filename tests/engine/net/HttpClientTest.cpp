/*
 * Runs the HTTP client against a real server on the loopback address. Requests start through Get,
 * PostForm, Download or Send, and their callbacks are delivered by Poll, so most tests store the
 * response, poll until nothing is pending and then check result, status, body and error. Others
 * cover files on disk, cancelling, owners that die in flight, and callbacks that cancel, send or
 * throw. The last one lets Engine::Step do the polling of the shared client.
 */
#include "engine/net/HttpClient.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResult;

namespace {

// 307200 bytes: far above the 1024-byte limit set in BodyOverLimitIsDropped, and big enough to
// arrive in several pieces.
constexpr size_t kBigSize = 300 * 1024;

std::string BigBody() {
    std::string body(kBigSize, '\0');
    for (size_t i = 0; i < body.size(); ++i) {
        // The 26-letter cycle doesn't fit power-of-two blocks: 16384 % 26 is 4, so a lost or
        // repeated block of that size breaks the sequence and shows up when the file is compared.
        body[i] = static_cast<char>('a' + i % 26);
    }
    return body;
}

// A loopback server on a free port, run in its own thread.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            // httplib keeps params in a multimap sorted by name, so this part of the reply is in
            // name order, while req.body after the bar keeps the order that was sent.
            for (const auto& [name, value] : req.params) {
                out += name + "=" + value + ";";
            }
            res.set_content(out + "|" + req.body, "text/plain");
        });
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(BigBody(), "application/octet-stream");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Holds the reply until released (or two seconds pass).
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // With the predicate, a handler that starts after Release() returns at once instead of
            // waiting for a notification that has already gone by.
            released_.wait_for(lock, std::chrono::seconds(2), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Bound before the thread starts, so port_ is set before another thread exists and Url()
        // works as soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop runs would be missed and hang the join.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        // A /slow handler still waiting would otherwise hold up the join for up to two seconds.
        Release();
        server_.stop();
        thread_.join();
    }

    void Release() {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a handler can't test the old value and then miss the
        // notification just before it starts to wait.
        release_ = true;
        released_.notify_all();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_. It isn't set back, so after Release() later /slow requests to this server
    // are answered without delay.
    bool release_ = false;
};

// A port nobody listens on: bound once, then closed.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so sin_port is 0 and bind picks a free port; getsockname then writes the chosen one
    // back into this struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is stored in network byte order and callers need it as a plain number for the URL.
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    // Polls like the frame loop until nothing is pending (at most 5 s).
    void PollUntilIdle() {
        // The limit turns a request that hangs into a failed test instead of a stuck run. The
        // steady clock isn't moved by changes to the system time.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < end) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so the tests still
        // check got before reading it.
        ASSERT_EQ(client.PendingCount(), 0u);
    }

    std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

    std::vector<std::string> Files() {
        std::vector<std::string> names;
        // Recursive, so a temporary file left in a subfolder is seen too. Only the file names are
        // returned, without their folders.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.is_regular_file()) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    // Members are destroyed in reverse order, so the server outlives the client and any transfer
    // the client still has open.
    LoopbackServer server;
    HttpClient client;
    // Last, so the folder goes before the client and server do.
    test_support::TempDir folder{"engine_net_"};
    // Has to stay below folder, which must exist before its path is read.
    const std::filesystem::path dir = folder.Path();
};

} // namespace

TEST_F(HttpClientTest, PostSendsFieldsInOrder) {
    std::optional<HttpResponse> got;
    client.PostForm(
        engine::Owner::None(), server.Url("/form"),
        {{"unique_id", "abc 1"}, {"data", "a&b=c/小"}, {"empty", ""}},
        [&](const HttpResponse& r) { got = r; }, 5.0);
    PollUntilIdle();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, HttpResult::Success) << got->error;
    EXPECT_EQ(got->status, 200);
    // Before the bar are the decoded fields, sorted by name; after it is the raw body in the order
    // given. A space becomes %20 rather than a plus, and 小 becomes its three UTF-8 bytes, E5 B0
    // 8F.
    EXPECT_EQ(got->body, "data=a&b=c/小;empty=;unique_id=abc 1;|"
                         "unique_id=abc%201&data=a%26b%3Dc%2F%E5%B0%8F&empty=");
}

TEST_F(HttpClientTest, EmptyFormPostsEmptyBody) {
    std::optional<HttpResponse> got;
    client.PostForm(engine::Owner::None(), server.Url("/form"), {}, [&](const HttpResponse& r) { got = r; });
    PollUntilIdle();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, HttpResult::Success) << got->error;
    // Just the bar that the handler adds: no fields and no raw body.
    EXPECT_EQ(got->body, "|");
}

TEST_F(HttpClientTest, GetReturnsBodyOnlyFromPoll) {
    bool called = false;
    std::optional<HttpResponse> got;
    auto id = client.Get(engine::Owner::None(), server.Url("/hello"), [&](const HttpResponse& r) {
        called = true;
        got = r;
    });
    // Even if the reply is already in, the callback has to wait for a Poll, and none has run yet.
    EXPECT_FALSE(called);
    EXPECT_TRUE(client.IsPending(id));
    PollUntilIdle();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->id, id);
    EXPECT_TRUE(got->Ok());
    EXPECT_EQ(got->body, "hello");
    EXPECT_TRUE(got->error.empty());
    EXPECT_FALSE(client.IsPending(id));
}

TEST_F(HttpClientTest, RedirectIsFollowed) {
    std::optional<HttpResponse> got;
    client.Get(engine::Owner::None(), server.Url("/moved"), [&](const HttpResponse& r) { got = r; });
    PollUntilIdle();
    ASSERT_TRUE(got.has_value());
    // The status is that of the final reply, not of the redirect.
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello");
}

TEST_F(HttpClientTest, NotFoundIsHttpError) {
    std::optional<HttpResponse> got;
    client.Get(engine::Owner::None(), server.Url("/missing"), [&](const HttpResponse& r) { got = r; });
    PollUntilIdle();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, HttpResult::HttpError);
    EXPECT_EQ(got->status, 404);
    // The body of an error reply is kept, so a caller can read the server's message.
    EXPECT_EQ(got->body, "not here");
    EXPECT_EQ(got->error, "HTTP 404");
}

TEST_F(HttpClientTest, TimeoutIsItsOwnResult) {
    std::optional<HttpResponse> got;
    client.Get(
        engine::Owner::None(), server.Url("/slow"), [&](const HttpResponse& r) { got = r; }, 0.3);
    PollUntilIdle();
    // Released only once polling is over; any earlier and the reply could beat the 0.3-second
    // timeout. The server would hold it for two seconds, so the client gives up first.
    server.Release();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, HttpResult::Timeout);
    // No reply came, so there is no HTTP status to report.
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
}

TEST_F(HttpClientTest, ConnectionRefusedIsNetworkError) {
    std::optional<HttpResponse> got;
    client.Get(engine::Owner::None(), "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x",
               [&](const HttpResponse& r) { got = r; });
    PollUntilIdle();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, HttpResult::NetworkError);
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
}

TEST_F(HttpClientTest, OtherSchemesAreRefused) {
    std::optional<HttpResponse> got;
    // The refusal comes through the callback like other failures, not from Get itself. Later tests
    // use this address for requests that complete without a server.
    client.Get(engine::Owner::None(), "file:///etc/hostname", [&](const HttpResponse& r) { got = r; });
    PollUntilIdle();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, HttpResult::NetworkError);
    EXPECT_TRUE(got->body.empty());
}

TEST_F(HttpClientTest, BodyOverLimitIsDropped) {
    client.SetMaxBodyBytes(1024);
    std::optional<HttpResponse> got;
    client.Get(engine::Owner::None(), server.Url("/big"), [&](const HttpResponse& r) { got = r; });
    PollUntilIdle();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, HttpResult::BodyTooLarge);
    // The body is dropped as a whole, not cut off at the limit.
    EXPECT_TRUE(got->body.empty());
}

TEST_F(HttpClientTest, DownloadReportsProgressAndWritesFile) {
    // The "sets" folder doesn't exist yet, so the download has to create it.
    const auto path = dir / "sets" / "set1.zip";
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    std::optional<HttpResponse> got;
    client.Download(
        engine::Owner::None(), server.Url("/big"), path.string(),
        [&](std::int64_t bytes, std::int64_t total) { progress.emplace_back(bytes, total); },
        [&](const HttpResponse& r) {
            got = r;
            // Checked inside the callback: the file must already be in place under its final name
            // when the caller is told.
            EXPECT_TRUE(std::filesystem::exists(path));
        });
    PollUntilIdle();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, HttpResult::Success) << got->error;
    EXPECT_EQ(got->bytesReceived, static_cast<std::int64_t>(kBigSize));
    // The data went to the file, so it isn't also held in memory in the response.
    EXPECT_TRUE(got->body.empty());
    ASSERT_FALSE(progress.empty());
    const auto size = static_cast<std::int64_t>(kBigSize);
    // The last report must be the complete one, 307200 of 307200, so a progress bar ends full.
    EXPECT_EQ(progress.back().first, size);
    EXPECT_EQ(progress.back().second, size);
    for (size_t i = 1; i < progress.size(); ++i) {
        // Strictly greater: the same byte count may not be reported twice.
        EXPECT_GT(progress[i].first, progress[i - 1].first);
    }
    EXPECT_EQ(ReadFile(path), BigBody());
    // The finished file is the only one, so no partial or temporary file is left beside it.
    EXPECT_EQ(Files(), std::vector<std::string>{"set1.zip"});
}

TEST_F(HttpClientTest, FailedDownloadKeepsOldFileAndLeavesNoTemp) {
    const auto path = dir / "picture.png";
    { std::ofstream(path) << "old"; }
    std::optional<HttpResponse> got;
    // Progress is optional; a null callback is accepted.
    client.Download(engine::Owner::None(), server.Url("/missing"), path.string(), nullptr,
                    [&](const HttpResponse& r) { got = r; });
    PollUntilIdle();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, HttpResult::HttpError);
    EXPECT_EQ(got->status, 404);
    // The 404 reply has a body of its own, "not here", which must not replace the file.
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"picture.png"});
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    bool called = false;
    const auto path = dir / "slow.bin";
    HttpRequest request;
    request.url = server.Url("/slow");
    request.downloadPath = path.string();
    auto id =
        client.Send(engine::Owner::None(), std::move(request), [&](const HttpResponse&) { called = true; });
    // About 20 ms of polling gives the request time to get under way, while the server's
    // two-second hold keeps it from completing.
    for (int i = 0; i < 20; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(client.Cancel(id));
    // The id is no longer known after the first cancel, so a second one reports false and does no
    // harm.
    EXPECT_FALSE(client.Cancel(id));
    EXPECT_EQ(client.PendingCount(), 0u);
    // Lets the server send its reply after the cancel; the polls that follow would deliver it if
    // the request were still alive.
    server.Release();
    for (int i = 0; i < 20; ++i) {
        client.Poll();
    }
    EXPECT_FALSE(called);
    EXPECT_TRUE(Files().empty());
}

TEST_F(HttpClientTest, CancelFromAnotherCallbackInSamePoll) {
    // Downloads into a folder that cannot exist fail at once, so both
    // completions are delivered by the same Poll.
    { std::ofstream(dir / "file") << "x"; }
    const std::string impossible = (dir / "file" / "sub" / "out.bin").string();
    std::vector<int> calls;
    // Captured by reference and filled in after the first download is sent. That works because the
    // callback runs only in Poll, by which time the real id is here.
    engine::HttpRequestId second = 0;
    auto first = client.Download(engine::Owner::None(), server.Url("/hello"), impossible, nullptr,
                                 [&](const HttpResponse& r) {
                                     EXPECT_EQ(r.result, HttpResult::FileError);
                                     calls.push_back(1);
                                     // The second completion is due in this same Poll, but until
                                     // it is delivered the request still counts as pending and can
                                     // be cancelled.
                                     EXPECT_TRUE(client.Cancel(second));
                                 });
    second = client.Download(engine::Owner::None(), server.Url("/hello"), impossible, nullptr,
                             [&](const HttpResponse&) { calls.push_back(2); });
    EXPECT_TRUE(client.IsPending(first));
    EXPECT_TRUE(calls.empty());
    client.Poll();
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, ExpiredOwnerDropsRequest) {
    bool called = false;
    auto owner = std::make_unique<engine::Lifetime>();
    HttpRequest request;
    request.url = server.Url("/hello");
    client.Send(*owner, std::move(request), [&](const HttpResponse&) { called = true; });
    // Expires the owner before the first Poll, so no callback can have run yet. PollUntilIdle then
    // also checks that the request leaves the pending count.
    owner.reset();
    PollUntilIdle();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CallbackMaySendAnotherRequest) {
    std::vector<std::string> bodies;
    client.Get(engine::Owner::None(), server.Url("/hello"), [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        // Sent while Poll is delivering, so the client must cope with its requests changing under
        // it. The new request keeps the pending count above zero, and PollUntilIdle goes on until
        // it is answered too.
        client.PostForm(engine::Owner::None(), server.Url("/form"), {{"k", "v"}},
                        [&](const HttpResponse& r) { bodies.push_back(r.body); });
    });
    PollUntilIdle();
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello", "k=v;|k=v"}));
}

TEST(HttpClientForm, EncodesReservedCharacters) {
    // A plus in a value must become %2B, or a form decoder would read it as a space, and an equals
    // sign %3D, or it would look like the separator. The characters ~ _ - . pass through
    // unchanged.
    EXPECT_EQ(HttpClient::EncodeForm({{"a b", "1+1=2"}, {"x", "~_-."}}), "a%20b=1%2B1%3D2&x=~_-.");
    EXPECT_EQ(HttpClient::EncodeForm({}), "");
}

namespace {

// Requests whose owner (a component) is destroyed while they are in flight.
class OwnerDeathHttp : public HttpClientTest {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    // Runs before the fixture's members are destroyed, so the engine is reset while the client
    // still exists.
    void TearDown() override { engine::Engine::Reset(); }
};

struct Fetcher : engine::Component {
    // Callbacks write here through a plain pointer, so one that ran after its owner was freed
    // would touch freed memory.
    std::vector<std::string> heard;
};

Fetcher* MakeFetcher(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<Fetcher>();
}

TEST_F(OwnerDeathHttp, OwnerDestroyedByItsProgressCallbackGetsNoMoreCallbacks) {
    Fetcher* fetcher = MakeFetcher("Fetcher");
    // Locals rather than members of the fetcher, so they can be read after it is gone.
    int progressCalls = 0, doneCalls = 0;
    client.Download(
        *fetcher, server.Url("/big"), (dir / "big.bin").string(),
        [fetcher, &progressCalls](std::int64_t, std::int64_t) {
            ++progressCalls;
            fetcher->heard.push_back("progress");
            // Frees the fetcher, so this has to be the callback's last use of it.
            engine::DestroyImmediate(fetcher->GetGameObject());
        },
        [fetcher, &doneCalls](const HttpResponse&) {
            ++doneCalls;
            fetcher->heard.push_back("done");
        });
    PollUntilIdle();
    // The big body could bring more reports, but the owner died in the first, so neither progress
    // nor completion may follow.
    EXPECT_EQ(progressCalls, 1);
    EXPECT_EQ(doneCalls, 0);
}

TEST_F(OwnerDeathHttp, CallbackThatDestroysAnotherRequestsOwnerStopsThatOne) {
    Fetcher* first = MakeFetcher("First");
    Fetcher* second = MakeFetcher("Second");
    bool secondCalled = false;
    // Refused addresses complete on the next poll, both in the same one.
    client.Get(*first, "file:///etc/hostname",
               [second](const HttpResponse&) { engine::DestroyImmediate(second->GetGameObject()); });
    client.Get(*second, "file:///etc/hostname", [second, &secondCalled](const HttpResponse&) {
        secondCalled = true;
        second->heard.push_back("done");
    });
    // One Poll delivers both. The second owner is alive when it begins and dead by its turn, so
    // owners have to be checked right before each callback, not once at the start.
    client.Poll();
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(engine::GameObject::FindByName("Second"), nullptr);
}

TEST_F(OwnerDeathHttp, ThrowingCallbackIsLoggedAndTheNextRuns) {
    Fetcher* fetcher = MakeFetcher("Fetcher");
    // An int isn't a std::exception, so a handler for that type alone wouldn't stop it; the second
    // request shows that the loop went on.
    client.Get(*fetcher, "file:///etc/hostname", [](const HttpResponse&) { throw 7; });
    client.Get(*fetcher, "file:///etc/hostname",
               [fetcher](const HttpResponse&) { fetcher->heard.push_back("second"); });
    client.Poll();
    EXPECT_EQ(fetcher->heard, std::vector<std::string>{"second"});
}

} // namespace

namespace {

class FrameGuardHttp : public OwnerDeathHttp {};

TEST_F(FrameGuardHttp, ThrowingCallbackOfTheFramesClientLeavesTheFrameRunning) {
    Fetcher* fetcher = MakeFetcher("Fetcher");
    // The client that the engine polls during its frame, which is why the test steps the engine
    // and doesn't call Poll. It is shared, unlike the fixture's own client.
    HttpClient& shared = HttpClient::Instance();
    shared.Get(*fetcher, "file:///etc/hostname", [](const HttpResponse&) { throw std::string("bad reply"); });
    engine::Engine::Step(0.1f);
    // The exception must not leave the engine believing that it is still inside a frame.
    EXPECT_FALSE(engine::Engine::InFrame());
    shared.Get(*fetcher, "file:///etc/hostname",
               [fetcher](const HttpResponse&) { fetcher->heard.push_back("next"); });
    // A second frame has to run normally and deliver the next reply.
    engine::Engine::Step(0.1f);
    EXPECT_EQ(fetcher->heard, std::vector<std::string>{"next"});
}

} // namespace
