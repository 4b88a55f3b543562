// bench_server [--clients N] [--seconds S]: starts the backend in-process
// with a database in a temporary folder, then N clients (default 50), each on
// its own keep-alive connection, send get point for S seconds (default 5).
// Prints requests per second and latency percentiles.

#include "engine/util/FileBytes.h"
#include "engine/util/Log.h"
#include "server/ZundServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

nlohmann::json ReadSeed() {
    return nlohmann::json::parse(engine::FileBytes::Read(ZUND_BENCH_SEED).value_or(""), nullptr, false);
}

double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0;
    }
    size_t index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

} // namespace

int main(int argc, char** argv) {
    int clients = 50;
    double seconds = 5.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--clients") {
            clients = std::max(1, std::atoi(argv[i + 1]));
        } else if (name == "--seconds") {
            seconds = std::clamp(std::atof(argv[i + 1]), 0.5, 60.0);
        }
    }
    // One line per request would swamp the measurement.
    engine::Log::SetEnabled(false);

    auto folder = std::filesystem::temp_directory_path() / ("zund_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    server::ServerConfig config;
    config.port = 0;
    config.dbPath = (folder / "zund.sqlite3").string();
    config.seed = ReadSeed();
    server::ZundServer zund(config);
    if (!zund.Open() || !zund.Start()) {
        std::fprintf(stderr, "cannot start the server: %s\n", zund.Error().c_str());
        return 1;
    }

    std::vector<std::string> keys;
    {
        httplib::Client setup("127.0.0.1", zund.Port());
        for (int i = 0; i < clients; ++i) {
            auto res = setup.Post("/zund/EndPoint/addClientUser", httplib::Params{{"platform", "2"}});
            auto reply = res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
            if (!reply.is_object() || !reply.contains("user_key")) {
                std::fprintf(stderr, "cannot make a user\n");
                return 1;
            }
            keys.push_back(reply["user_key"].get<std::string>());
        }
    }

    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<long> failures{0};
    std::latch connected(clients + 1);
    Clock::time_point start, end;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", zund.Port());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true); // as the game's HTTP client does
            httplib::Params form{{"user_key", keys[static_cast<size_t>(i)]}};
            // Connect first: a burst of 50 connects can overflow the listen
            // backlog, and that is not what is measured here.
            client.Post("/zund/Point/get_point", form);
            connected.count_down();
            while (!go.load()) {
                std::this_thread::yield();
            }
            std::vector<double> mine;
            while (Clock::now() < end) {
                auto t0 = Clock::now();
                auto res =
                    client.Post("/zund/Point/get_point?unique_id=bench&platform_id=2&version_no=1.0", form);
                auto t1 = Clock::now();
                if (!res || res->status != 200 || res->body.find("\"status\":204") == std::string::npos) {
                    ++failures;
                    continue;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    connected.arrive_and_wait();
    start = Clock::now();
    end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    go.store(true);
    for (auto& t : threads) {
        t.join();
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    zund.Stop();
    zund.Wait();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);

    std::sort(latencies.begin(), latencies.end());
    std::printf("get point, %d concurrent clients, %.1f s on loopback\n", clients, elapsed);
    std::printf("requests: %zu ok, %ld failed\n", latencies.size(), failures.load());
    std::printf("requests/second: %.0f\n", static_cast<double>(latencies.size()) / elapsed);
    std::printf("latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", Percentile(latencies, 0.50),
                Percentile(latencies, 0.90), Percentile(latencies, 0.99),
                latencies.empty() ? 0.0 : latencies.back());
    return failures.load() == 0 ? 0 : 1;
}
