// bench_server [--seconds S]: the backend's load test, run by hand.
//
// 1. Get point at 1, 10 and 50 concurrent keep-alive clients for S seconds
//    each (default 3), beside the same HTTP server answering a constant reply
//    from a trivial handler: requests per second, p50/p99 latency, ratio.
// 2. 200 connections that stall inside their request, and the time a good
//    request takes meanwhile.
// 3. Ten parallel uploads of the largest body the server takes: resident
//    memory before, at the peak and after.
// The server runs in-process with its database in a temporary folder.
//
// bench_server --abuse S: only the abuse run, 200 connections for S seconds
// (60 documented): 100 clients adding points one at a time, 50 sending
// garbled requests, 50 dripping requests a byte at a time, and a probe that
// asks for the points every 250 ms on a new connection. Checks no add is
// lost (every acknowledged add is in the balance, none counted twice),
// resident memory of the process (server and clients) stays under the start
// + 128 MB, every probe is answered and 99 % of them within a second; exits
// non-zero otherwise. --connections N shares N connections out in the same
// proportions, --probe-limit MS widens the probe's bound (./test runs a
// short, small run on a busy machine).

#include "engine/util/FileBytes.h"
#include "engine/util/Log.h"
#include "server/GuardedHttpServer.h"
#include "server/ZundServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <latch>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Rate and latencies (in milliseconds) cover successful replies alone; failures are counted apart,
// so a row with failures has to be read with care.
struct LoadResult {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    long failures = 0;
};

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0;
    }
    return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// `clients` keep-alive connections, each posting its own form to path as
// fast as replies come, for `seconds`.
LoadResult RunLoad(int port, const std::string& path, const std::vector<httplib::Params>& forms, int clients,
                   double seconds, const std::string& expect) {
    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<long> failures{0};
    // One count for each client and one for the calling thread, which waits below until all the
    // clients have made their first request.
    std::latch ready(clients + 1);
    std::atomic<bool> go{false};
    // A plain variable shared between threads: it is written before go is set and read only after
    // go has been seen true, and that order is what makes the reads valid. Don't move the
    // assignment below the store.
    Clock::time_point end;
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true); // as the game's HTTP client does
            // Forms are shared out in turn. With at least as many forms as clients, no two clients
            // post the same one.
            const httplib::Params& form = forms[static_cast<size_t>(i) % forms.size()];
            client.Post(path.c_str(), form); // connect before the clock starts
            ready.count_down();
            while (!go.load()) {
                std::this_thread::yield();
            }
            // Collected per thread and merged once at the end, so the clients don't contend for
            // the lock while they are being timed.
            std::vector<double> mine;
            while (Clock::now() < end) {
                auto t0 = Clock::now();
                auto res = client.Post(path.c_str(), form);
                auto t1 = Clock::now();
                // A 200 alone is not enough, as the backend reports its own status in the body. A
                // failed request adds no latency, and the client goes straight on to the next.
                if (!res || res->status != 200 || res->body.find(expect) == std::string::npos) {
                    ++failures;
                    continue;
                }
                mine.push_back(Milliseconds(t1 - t0));
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    ready.arrive_and_wait();
    auto start = Clock::now();
    // The deadline is set only after the clients are connected, so connecting does not eat into
    // the measured time.
    end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    go.store(true);
    for (auto& t : threads) {
        t.join();
    }
    // Taken after the joins: requests begun just before the deadline still finish and count, so
    // the rate divides by the time really spent rather than by `seconds`.
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    return {static_cast<double>(latencies.size()) / elapsed, Percentile(latencies, 0.5),
            Percentile(latencies, 0.99), failures.load()};
}

// Opens a plain loopback socket for requests that an HTTP client would refuse to send. The caller
// owns and closes the descriptor; -1 means that no connection was made.
int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// send() may take part of the data, so the loop drops what was accepted and goes on. MSG_NOSIGNAL
// matters because the server may cut these connections: without it, a write to a closed one would
// raise SIGPIPE and end the whole process.
bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads until the peer closes, an error occurs or a receive time-out set on the socket expires,
// and returns what came so far. On a kept-alive connection without a time-out it would block,
// hence the "Connection: close" in the well-formed requests.
std::string ReceiveAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// The field name includes its colon and must start the line. From "VmRSS:   2048 kB" the number
// parser skips the blanks and returns 2048. A missing field, or a system without this file, gives
// 0.
long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::char_traits<char>::length(field));
        }
    }
    return 0;
}

// On Linux, writing 5 here sets the peak (VmHWM) back to the current resident size. Without it,
// the upload report would show the highest point of the load runs before it.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Asks the server for a new account and returns its key. Parsing is told not to throw, so no
// reply, broken JSON and a reply that is not an object all end as an empty string, which the
// caller has to check where it matters.
std::string NewUser(int port) {
    httplib::Client setup("127.0.0.1", port);
    auto res = setup.Post("/zund/EndPoint/addClientUser", httplib::Params{{"platform", "2"}});
    json reply = res ? json::parse(res->body, nullptr, false) : json();
    return reply.is_object() ? reply.value("user_key", std::string()) : std::string();
}

void ReportLoad(int port, int constantPort, const std::vector<httplib::Params>& forms, double seconds) {
    std::printf("%-8s %12s %9s %9s %12s %9s %7s\n", "clients", "get point/s", "p50 ms", "p99 ms",
                "constant/s", "p99 ms", "ratio");
    for (int clients : {1, 10, 50}) {
        // The baseline runs just before the real request with the same forms, clients and
        // duration, so the ratio shows the backend's share: 5000 against 20000 requests per second
        // prints 0.25.
        LoadResult constant = RunLoad(constantPort, "/constant", forms, clients, seconds, "\"status\":204");
        LoadResult point = RunLoad(port, "/zund/Point/get_point?unique_id=bench&platform_id=2&version_no=1.0",
                                   forms, clients, seconds, "\"status\":204");
        std::printf("%-8d %12.0f %9.2f %9.2f %12.0f %9.2f %7.2f%s\n", clients, point.perSecond, point.p50,
                    point.p99, constant.perSecond, constant.p99, point.perSecond / constant.perSecond,
                    point.failures + constant.failures ? "  (failures!)" : "");
    }
}

void ReportStalled(int port, const std::string& key) {
    std::vector<int> stalled;
    for (int i = 0; i < 200; ++i) {
        int fd = Connect(port);
        // Failed connections are left out, so the count printed below is what was really held
        // open.
        if (fd >= 0) {
            // Half stop inside the head, half inside a declared body.
            SendAll(fd, i % 2
                            ? "POST /zund/Point/get_point HTTP/1.1\r\nHost:"
                            : "POST /zund/Point/get_point HTTP/1.1\r\nContent-Length: 100\r\n\r\nuser_key=");
            stalled.push_back(fd);
        }
    }
    // Gives the server time to accept the connections and start waiting on them before the good
    // requests are timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
        auto t0 = Clock::now();
        // Made after t0 and anew for each round, so connecting is part of the measured time; that
        // is where a server short of free workers would show the delay.
        httplib::Client client("127.0.0.1", port);
        auto res = client.Post("/zund/Point/get_point", httplib::Params{{"user_key", key}});
        bool ok = res && res->body.find("\"status\":204") != std::string::npos;
        // The -1 of a failed request sorts to the front, which is how the report below detects
        // failures by looking at the first value alone.
        times.push_back(ok ? Milliseconds(Clock::now() - t0) : -1);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "\n%zu stalled connections: a good request (new connection) took %.2f ms median, %.2f ms max%s\n",
        stalled.size(), Percentile(times, 0.5), times.back(), times.front() < 0 ? " (failures!)" : "");
    // Closed only now, because the sockets had to stay open during the timed requests.
    for (int fd : stalled) {
        ::close(fd);
    }
}

// Sends ten large bodies at once and compares memory around them. The 200 bytes held back leave
// room for the other form fields: their fixed text takes 73, so a key of up to 127 characters
// keeps the body within the limit. maxBody must be above 200, or the unsigned subtraction wraps.
void ReportUploads(int port, size_t maxBody) {
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) {
        keys.push_back(NewUser(port));
    }
    // The body is built once and shared, so the client side adds little.
    std::string savedata(maxBody - 200, 'A');
    for (size_t i = 0; i < savedata.size(); ++i) {
        // Plain letters need no form escaping, so the size sent is the size stored in the field.
        // 7919 % 26 is 15, so the text runs A, P, E, T and so on through the whole alphabet.
        savedata[i] = static_cast<char>('A' + (i * 7919) % 26);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    long before = StatusKb("VmRSS:");
    ResetPeakMemory();
    std::atomic<int> ok{0};
    std::vector<std::thread> threads;
    for (const std::string& key : keys) {
        threads.emplace_back([&, key] {
            std::string head =
                "client_password=DataBackUpTypeInheritanceCodeIssuance&user_key=" + key + "&savedata=";
            // The length covers the form fields and the shared data, although the two are sent
            // separately; this avoids a full copy of the data for each client.
            std::string request =
                "POST /zund/EndPoint/inheritanceUserDataSave HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n"
                "Content-Length: " +
                std::to_string(head.size() + savedata.size()) + "\r\n\r\n" + head;
            int fd = Connect(port);
            // An upload counts only if the connection, both sends and the reply succeed; the chain
            // stops at the first that fails.
            if (fd >= 0 && SendAll(fd, request) && SendAll(fd, savedata) &&
                ReceiveAll(fd).find("\"status\":200") != std::string::npos) {
                ++ok;
            }
            ::close(fd);
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // Read before the pause, while the figure after it shows how much memory is still held once
    // the server has had half a second to let go.
    long peak = StatusKb("VmHWM:");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    long after = StatusKb("VmRSS:");
    std::printf(
        "\nten parallel uploads of %.1f MB (%d stored): resident memory %.1f MB before, %.1f MB peak, "
        "%.1f MB after\n",
        static_cast<double>(maxBody) / 1e6, ok.load(), before / 1024.0, peak / 1024.0, after / 1024.0);
}

// One client adding one free point per request with its own date keys.
struct Adder {
    std::string key;
    // These two bound the user's final balance. One thread writes an Adder, and the report reads
    // it after joining that thread.
    long sent = 0;
    long acknowledged = 0;
};

// Adds points until told to stop. A request counts as sent before it goes out, so one whose reply
// gets lost may still have been booked without looking like a double add.
void RunAdder(int port, Adder& adder, int index, const std::atomic<bool>& stop) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_read_timeout(10, 0);
    while (!stop.load()) {
        // The date key joins client index and request number, such as abuse-3-0 for the first add
        // of client 3, so no two adds share one. It has to be built before the counter goes up.
        const json params = {
            {"Free",
             {{"point_key", "diamond"},
              {"count", 1},
              {"give_date_key", "abuse-" + std::to_string(index) + "-" + std::to_string(adder.sent)},
              {"give_reason", 1}}}};
        ++adder.sent;
        auto res = client.Post("/zund/Point/add_point",
                               httplib::Params{{"user_key", adder.key}, {"params", params.dump()}});
        // An add answers with status 205 in its body, where reading the points answers with 204.
        if (res && res->body.find("\"status\":205") != std::string::npos) {
            ++adder.acknowledged;
        }
    }
}

// Bytes that are not a request, or a request broken in its head or body.
void RunGarbler(int port, unsigned seed, const std::atomic<bool>& stop, std::atomic<long>& sent) {
    // Each thread gets its own fixed seed, so it draws the same sequence of garbage in every run.
    std::mt19937 random(seed);
    // In turn: a negative length, a length too big for 64 bits, an overlong path, a chunk size
    // that is not hexadecimal, and broken percent escapes. The last body is exactly the 20 bytes
    // it declares, so only its contents are wrong.
    const std::string heads[] = {
        "POST /zund/Point/add_point HTTP/1.1\r\nContent-Length: -5\r\n\r\nuser_key=x",
        "POST /zund/Point/add_point HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
        "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n",
        "POST /zund/Point/add_point HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nxx\r\n",
        "POST /zund/Point/add_point HTTP/1.1\r\nContent-Length: 20\r\n\r\nparams=%ZZ%&user_key",
    };
    while (!stop.load()) {
        const int fd = Connect(port);
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        // The server may keep waiting for the rest of a request; a receive time-out of one second
        // keeps this thread from hanging on the reply.
        timeval timeout{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        std::string bytes;
        // About half the time one of the prepared requests, otherwise 1 to 3000 random bytes.
        if (random() % 2) {
            bytes = heads[random() % std::size(heads)];
        } else {
            bytes.resize(1 + random() % 3000);
            for (char& c : bytes) {
                c = static_cast<char>(random());
            }
        }
        // The result is ignored on purpose: being cut off in the middle of a send is a normal
        // outcome here.
        SendAll(fd, bytes);
        ::shutdown(fd, SHUT_WR);
        // The write side is closed by now, so the server sees the end of the input. Whatever it
        // answers is read and thrown away.
        ReceiveAll(fd);
        ::close(fd);
        // Counts connections used, whether or not the server replied.
        ++sent;
    }
}

// A whole request sent one byte every 50 ms, again and again.
void RunDripper(int port, const std::string& key, const std::atomic<bool>& stop,
                std::atomic<long>& answered) {
    // The request is about 150 bytes even before the key, so at 50 ms a byte it takes more than
    // 7.5 seconds to send.
    const std::string body = "user_key=" + key;
    const std::string request = "POST /zund/Point/get_point HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n"
                                "Content-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    while (!stop.load()) {
        const int fd = Connect(port);
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        timeval timeout{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        bool sentAll = true;
        for (char c : request) {
            // Checking the flag at each byte lets the thread end within about 50 ms of the stop
            // instead of finishing a request that lasts seconds.
            if (stop.load() || !SendAll(fd, std::string_view(&c, 1))) {
                sentAll = false;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // A request that was cut off is simply not counted; the report shows the number but does
        // not judge by it.
        if (sentAll && ReceiveAll(fd).find("\"status\":204") != std::string::npos) {
            ++answered;
        }
        ::close(fd);
    }
}

// The whole process: the server and the client threads beside it.
constexpr long kMemoryBoundKb = 128 * 1024;

// How many connections of each kind, and the bound on the probe's p99.
struct AbuseShape {
    int adders = 100;
    int garblers = 50;
    int drippers = 50;
    double probeLimitMs = 1000.0;

    // Half adding, a quarter garbled, a quarter slow.
    static AbuseShape OfConnections(int connections) {
        // 200 connections give 50 garbled, 50 slow and 100 adding; 10 give 2, 2 and 6. The floors
        // of one would exceed a total below 3, which main() rules out by asking for at least 4.
        // The probe limit keeps its default here.
        AbuseShape shape;
        shape.garblers = std::max(1, connections / 4);
        shape.drippers = shape.garblers;
        shape.adders = std::max(1, connections - 2 * shape.garblers);
        return shape;
    }
};

// Runs the abusive clients on their own threads while the calling thread probes the server and
// samples memory, then checks every adder's balance against its own counts. Returns the process
// exit code, 0 for a pass. The server must be running and stays so; the caller stops it.
int ReportAbuse(server::ZundServer& zund, double seconds, const AbuseShape& shape) {
    const int port = zund.Port();
    // Sized once and never grown, because the threads hold references to the elements.
    std::vector<Adder> adders(static_cast<size_t>(shape.adders));
    for (Adder& adder : adders) {
        adder.key = NewUser(port);
    }
    const std::string probeKey = NewUser(port);
    std::atomic<bool> stop{false};
    std::atomic<long> garbled{0}, dripped{0};
    // Taken after the users exist but before the threads start, so the memory of the client
    // threads counts against the bound too.
    const long startKb = StatusKb("VmRSS:");
    std::vector<std::thread> threads;
    for (int i = 0; i < shape.adders; ++i) {
        threads.emplace_back([&, i] { RunAdder(port, adders[static_cast<size_t>(i)], i, stop); });
    }
    for (int i = 0; i < shape.garblers; ++i) {
        threads.emplace_back([&, i] { RunGarbler(port, 1000u + static_cast<unsigned>(i), stop, garbled); });
    }
    for (int i = 0; i < shape.drippers; ++i) {
        threads.emplace_back([&] { RunDripper(port, probeKey, stop, dripped); });
    }
    std::vector<double> probes;
    long probeFailures = 0;
    long peakKb = startKb;
    std::string timeline;
    auto nextMark = Clock::now() + std::chrono::seconds(10);
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        // The pause comes on top of the time the probe takes, so a slow server is probed less
        // often than four times a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const long nowKb = StatusKb("VmRSS:");
        // The highest of these samples is the peak that the memory bound is checked against.
        peakKb = std::max(peakKb, nowKb);
        if (Clock::now() >= nextMark) {
            char mark[32];
            std::snprintf(mark, sizeof mark, " %.0f", nowKb / 1024.0);
            timeline += mark;
            // Advanced from the last mark, not from the current time, so the ten-second marks
            // don't drift.
            nextMark += std::chrono::seconds(10);
        }
        // A new client each time, so the probe has to be accepted in competition with the abusive
        // connections.
        httplib::Client probe("127.0.0.1", port);
        probe.set_read_timeout(5, 0);
        const auto t0 = Clock::now();
        auto res = probe.Post("/zund/Point/get_point", httplib::Params{{"user_key", probeKey}});
        if (res && res->body.find("\"status\":204") != std::string::npos) {
            probes.push_back(Milliseconds(Clock::now() - t0));
        } else {
            // A wrong reply and none within the five-second read time-out both land here, and one
            // is enough to fail the run.
            ++probeFailures;
        }
    }
    stop.store(true);
    for (auto& t : threads) {
        t.join();
    }
    // Every acknowledged add is in the balance; none beyond what was sent.
    long lost = 0, extra = 0, sent = 0, acknowledged = 0;
    for (const Adder& adder : adders) {
        // Stays -1 if the user cannot be found, which is below any acknowledged count and so shows
        // up as a loss.
        std::int64_t balance = -1;
        {
            // The server is still running, so the direct look into its data takes the database
            // lock.
            std::lock_guard lock(zund.Db().Mutex());
            if (auto user = zund.Service().Users().Find(adder.key)) {
                balance = zund.Service().Points().Get(user->id, "diamond").free;
            }
        }
        // With 40 sent and 39 acknowledged, a balance of 39 or 40 is right, as the last add may
        // have been booked without its reply arriving. 38 is a loss and 41 an extra. Both totals
        // count users, not points.
        lost += balance < adder.acknowledged ? 1 : 0;
        extra += balance > adder.sent ? 1 : 0;
        sent += adder.sent;
        acknowledged += adder.acknowledged;
    }
    std::sort(probes.begin(), probes.end());
    const long endKb = StatusKb("VmRSS:");
    const double p99 = Percentile(probes, 0.99);
    const bool memoryOk = peakKb - startKb < kMemoryBoundKb;
    const bool answered = probeFailures == 0 && !probes.empty() && p99 < shape.probeLimitMs;
    // At least one acknowledged add is required; otherwise a server that refused all of them would
    // pass with nothing lost.
    const bool ok = lost == 0 && extra == 0 && acknowledged > 0 && answered && memoryOk;
    std::printf("abuse, %.0f s, %d connections (%d adding, %d garbled, %d slow):\n", seconds,
                shape.adders + shape.garblers + shape.drippers, shape.adders, shape.garblers, shape.drippers);
    std::printf(
        "  point adds: %ld sent, %ld acknowledged, users with a lost add %ld, with an extra add %ld\n", sent,
        acknowledged, lost, extra);
    std::printf(
        "  garbled requests %ld; slow requests answered %ld (one slower than the read time-out is cut)\n",
        garbled.load(), dripped.load());
    std::printf(
        "  probe: %zu answered, %ld failed, %.2f ms median, %.2f ms p99 (bound %.0f ms), %.2f ms max\n",
        probes.size(), probeFailures, Percentile(probes, 0.5), p99, shape.probeLimitMs,
        probes.empty() ? 0.0 : probes.back());
    std::printf(
        "  resident memory %.1f MB at the start, %.1f MB peak, %.1f MB at the end (bound: start + %ld MB);"
        " every 10 s:%s MB\n",
        startKb / 1024.0, peakKb / 1024.0, endKb / 1024.0, kMemoryBoundKb / 1024, timeline.c_str());
    std::printf("  %s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    double abuseSeconds = 0.0;
    AbuseShape shape;
    // Kept apart from the shape, because --connections replaces the whole shape. This way the two
    // options work in either order.
    double probeLimitMs = shape.probeLimitMs;
    // Options come as name and value pairs: an unknown name is skipped with its value, and a last
    // name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds") {
            // Text that is not a number reads as 0 and is raised to the minimum, half a second
            // here.
            seconds = std::clamp(std::atof(argv[i + 1]), 0.5, 60.0);
        } else if (option == "--abuse") {
            // The minimum of 1 means that giving this option always selects the abuse run, even
            // with a value of 0.
            abuseSeconds = std::clamp(std::atof(argv[i + 1]), 1.0, 600.0);
        } else if (option == "--connections") {
            shape = AbuseShape::OfConnections(std::clamp(std::atoi(argv[i + 1]), 4, 1000));
        } else if (option == "--probe-limit") {
            probeLimitMs = std::clamp(std::atof(argv[i + 1]), 1.0, 60000.0);
        }
    }
    shape.probeLimitMs = probeLimitMs;
    // One line per request would swamp the measurement.
    engine::Log::SetEnabled(false);

    // The process id in the name keeps runs at the same time from sharing a database.
    auto folder = std::filesystem::temp_directory_path() / ("zund_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    server::ServerConfig config;
    // Port 0 lets the system pick a free one; Port() tells which after the start.
    config.port = 0;
    config.dbPath = (folder / "zund.sqlite3").string();
    config.seed = json::parse(engine::FileBytes::Read(ZUND_BENCH_SEED).value_or(""), nullptr, false);
    server::ZundServer zund(config);
    if (!zund.Open() || !zund.Start()) {
        std::fprintf(stderr, "cannot start the server: %s\n", zund.Error().c_str());
        return 1;
    }
    if (abuseSeconds > 0) {
        const int result = ReportAbuse(zund, abuseSeconds, shape);
        // The server is stopped and waited for before its folder is deleted, since its database
        // lies there.
        zund.Stop();
        zund.Wait();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        return result;
    }

    // The same HTTP layer and limits with a trivial handler: the ceiling.
    server::GuardedHttpServer constant(config.limits);
    constant.set_tcp_nodelay(true);
    constant.Post("/constant", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":204})", "application/json");
    });
    // Bound on this thread, so the port is known and usable before the listening thread has
    // started.
    int constantPort = constant.bind_to_any_port("127.0.0.1");
    constant.WidenBacklog();
    // listen_after_bind() blocks until stop() is called, so it needs a thread of its own.
    std::thread constantThread([&] { constant.listen_after_bind(); });

    std::vector<httplib::Params> forms;
    // As many users as the largest client count of the load report, so each client there asks for
    // its own points.
    for (int i = 0; i < 50; ++i) {
        std::string key = NewUser(zund.Port());
        if (key.empty()) {
            std::fprintf(stderr, "cannot make a user\n");
            return 1;
        }
        forms.push_back({{"user_key", key}});
    }
    std::printf("get point against a constant reply, %.1f s each, loopback, %u cores\n", seconds,
                std::thread::hardware_concurrency());
    ReportLoad(zund.Port(), constantPort, forms, seconds);
    // A form holds a single field, so its first value is the user's key.
    ReportStalled(zund.Port(), forms[0].begin()->second);
    ReportUploads(zund.Port(), config.limits.maxBodyBytes);

    // Makes the listening call return, without which the join would wait forever.
    constant.stop();
    constantThread.join();
    zund.Stop();
    zund.Wait();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
