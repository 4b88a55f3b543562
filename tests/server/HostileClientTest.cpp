// Clients that send malformed, oversized or endlessly slow requests: each is
// refused or cut off without holding the server, and good requests still get
// answered meanwhile.

#include "tests/server/ServerFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace server_test {
namespace {

// A plain socket, to send what no HTTP library would.
class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }

    bool Send(const std::string& bytes) {
        for (size_t sent = 0; sent < bytes.size();) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // Everything received until the server closes or `wait` passes without
    // a byte; closed tells which.
    std::string Receive(std::chrono::milliseconds wait, bool& closed) {
        std::string text;
        closed = false;
        char buffer[4096];
        pollfd fd{fd_, POLLIN, 0};
        while (::poll(&fd, 1, static_cast<int>(wait.count())) > 0) {
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closed = true;
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

int StatusOf(const std::string& reply) {
    if (reply.rfind("HTTP/1.1 ", 0) != 0 || reply.size() < 12) {
        return 0;
    }
    return std::stoi(reply.substr(9, 3));
}

std::string GetPointHead(const std::string& lengthLines) {
    return "POST /zund/Point/get_point HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\n" +
           lengthLines + "\r\n";
}

// Long request time: a refusal that came only at the deadline would miss the
// short waits of these tests.
class HostileClientTest : public ServerFixture {
protected:
    HostileClientTest() { limits_.requestTime = std::chrono::seconds(30); }
};

TEST_F(HostileClientTest, BadBodyLengthsAreRefusedAtOnce) {
    const std::string tooLarge = std::to_string(limits_.maxBodyBytes + 1);
    const struct {
        const char* what;
        std::string head;
        int status;
    } cases[] = {
        {"no length", GetPointHead(""), 411},
        {"negative length", GetPointHead("Content-Length: -1\r\n"), 400},
        {"length of 10^23", GetPointHead("Content-Length: 100000000000000000000000\r\n"), 400},
        {"two lengths that differ", GetPointHead("Content-Length: 5\r\nContent-Length: 6\r\n"), 400},
        {"a list of lengths", GetPointHead("Content-Length: 5, 5\r\n"), 400},
        {"length with a sign", GetPointHead("Content-Length: +5\r\n"), 400},
        {"length over the body limit", GetPointHead("Content-Length: " + tooLarge + "\r\n"), 413},
        {"chunked body", GetPointHead("Transfer-Encoding: chunked\r\n"), 501},
        {"header line without a name", GetPointHead(": 5\r\nContent-Length: 0\r\n"), 400},
    };
    for (const auto& c : cases) {
        RawConnection conn(server_->Port());
        ASSERT_TRUE(conn.Connected());
        ASSERT_TRUE(conn.Send(c.head));
        bool closed = false;
        std::string reply = conn.Receive(std::chrono::seconds(5), closed);
        EXPECT_EQ(StatusOf(reply), c.status) << c.what << ": " << reply;
        EXPECT_TRUE(closed) << c.what;
    }
    EXPECT_EQ(Post("/zund/Point/get_game_info")["status"], 212);
}

TEST_F(HostileClientTest, EndlessHeaderLinesStopAtTheHeadLimit) {
    RawConnection conn(server_->Port());
    ASSERT_TRUE(conn.Connected());
    std::string head = "POST /zund/Point/get_point HTTP/1.1\r\n";
    conn.Send(head);
    // Keep sending header lines well past the limit; the server answers and
    // stops reading instead of storing them.
    std::string lines;
    for (int i = 0; i < 200; ++i) {
        lines += "X-Filler-" + std::to_string(i) + ": " + std::string(100, 'x') + "\r\n";
    }
    bool sent = conn.Send(lines);
    bool closed = false;
    std::string reply = conn.Receive(std::chrono::seconds(5), closed);
    EXPECT_EQ(StatusOf(reply), 431) << sent;
    EXPECT_TRUE(closed);
}

TEST_F(HostileClientTest, EqualRepeatedLengthsAndPipelinedRequestsAreServed) {
    RawConnection conn(server_->Port());
    ASSERT_TRUE(conn.Connected());
    const std::string one = "POST /zund/Point/get_game_info HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n"
                            "Content-Length: 3\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\na=1";
    const std::string two = "POST /zund/Point/get_game_info HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n"
                            "Connection: close\r\n\r\n";
    // Both in one write: the second request arrives with the first one's body.
    ASSERT_TRUE(conn.Send(one + two));
    bool closed = false;
    std::string replies = conn.Receive(std::chrono::seconds(5), closed);
    size_t first = replies.find("\"status\":212");
    ASSERT_NE(first, std::string::npos) << replies;
    EXPECT_NE(replies.find("\"status\":212", first + 1), std::string::npos) << replies;
    EXPECT_TRUE(closed);
}

TEST_F(HostileClientTest, StalledConnectionsLeaveWorkersForAGoodRequest) {
    std::vector<std::unique_ptr<RawConnection>> stalled;
    for (int i = 0; i < 200; ++i) {
        auto conn = std::make_unique<RawConnection>(server_->Port());
        ASSERT_TRUE(conn->Connected());
        // Half of them stop inside the head, half inside the body.
        conn->Send(i % 2 ? "POST /zund/Point/get_point HTTP/1.1\r\nHost:"
                         : GetPointHead("Content-Length: 100\r\n") + "user_key=");
        stalled.push_back(std::move(conn));
    }
    std::string key = NewUser();
    EXPECT_EQ(Post("/zund/Point/get_point", {{"user_key", key}})["status"], 204);
}

// Short request time: stalled and trickling clients are cut off.
class SlowClientTest : public ServerFixture {
protected:
    SlowClientTest() { limits_.requestTime = std::chrono::milliseconds(400); }
};

TEST_F(SlowClientTest, AConnectionThatStopsSendingIsClosed) {
    const std::string partial[] = {
        "",                                                       // nothing at all
        "POST /zund/Point/get_point HTTP/1.1\r\nHost:",           // inside the head
        GetPointHead("Content-Length: 100\r\n") + "user_key=abc", // inside the body
    };
    for (const std::string& bytes : partial) {
        RawConnection conn(server_->Port());
        ASSERT_TRUE(conn.Connected());
        conn.Send(bytes);
        bool closed = false;
        conn.Receive(std::chrono::seconds(10), closed);
        EXPECT_TRUE(closed) << bytes;
    }
}

TEST_F(SlowClientTest, ATricklingHeadIsCutAtTheDeadline) {
    RawConnection conn(server_->Port());
    ASSERT_TRUE(conn.Connected());
    // One byte every 50 ms would take 5 s for this head; the deadline is 0.4 s.
    const std::string head = GetPointHead("Content-Length: 0\r\n");
    bool cut = false;
    for (size_t i = 0; i < head.size() && i < 100; ++i) {
        if (!conn.Send(head.substr(i, 1))) {
            cut = true;
            break;
        }
        bool closed = false;
        std::string reply = conn.Receive(std::chrono::milliseconds(50), closed);
        if (closed || !reply.empty()) {
            EXPECT_TRUE(reply.empty() || StatusOf(reply) == 408) << reply;
            cut = true;
            break;
        }
    }
    EXPECT_TRUE(cut);
}

} // namespace
} // namespace server_test
