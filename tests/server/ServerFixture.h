/*
 * Gives each server test a real server on loopback, an HTTP client for it and a clock under the
 * test's control. SetUp loads the seed, opens the server, replaces its time source and starts it;
 * TearDown drops the client and then stops the server. Tests that need a database file stop the
 * first server and call StartServer again with a path.
 */
#pragma once

#include "engine/util/FileBytes.h"
#include "server/ZundServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace server_test {

using nlohmann::json;

// A fresh folder per test (name and process id), removed afterwards.
class TempFolder : public test_support::TempDir {
public:
    TempFolder() : test_support::TempDir("zund_server_") {}
};

inline json LoadSeed() {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    std::string path = std::string(source ? source : ".") + "/server/seed.json";
    // A missing or broken file parses to a discarded value instead of throwing, and the check
    // below then names the path.
    json seed = json::parse(engine::FileBytes::Read(path).value_or(""), nullptr, false);
    EXPECT_TRUE(seed.is_object()) << "cannot read " << path;
    return seed;
}

// One server per test on a free loopback port, with its own database and a
// clock the test moves by hand.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override { StartServer(":memory:"); }
    void TearDown() override { StopServer(); }

    // ":memory:" data is gone once the server stops, so restart tests pass a file in folder_. Port
    // 0 lets the system pick a free port, known after Start.
    void StartServer(const std::string& dbPath) {
        server::ServerConfig config;
        config.port = 0;
        config.dbPath = dbPath;
        config.seed = LoadSeed();
        config.contentDir = folder_.File("content");
        config.faultsFile = folder_.File("faults.json");
        config.limits = limits_;
        std::filesystem::create_directories(config.contentDir);
        server_ = std::make_unique<server::ZundServer>(config);
        ASSERT_TRUE(server_->Open()) << server_->Error();
        // Set before Start, so no request sees the real time. The source reads now_ through this,
        // so the server must not outlive the fixture.
        server_->Service().Clock().SetSource(
            [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now_.load())); });
        ASSERT_TRUE(server_->Start()) << server_->Error();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_read_timeout(5, 0);
    }

    void StopServer() {
        // The client goes first, then Stop and Wait end the server before it is destroyed. Calling
        // this twice is harmless.
        client_.reset();
        if (server_) {
            server_->Stop();
            server_->Wait();
            server_.reset();
        }
    }

    // POSTs a form and returns the parsed reply (discarded JSON when not 200).
    json Post(const std::string& path, const httplib::Params& form = {}) {
        auto res = client_->Post(path.c_str(), form);
        if (!res || res->status != 200) {
            return json(json::value_t::discarded);
        }
        return json::parse(res->body, nullptr, false);
    }

    std::string NewUser() {
        json reply = Post("/zund/EndPoint/addClientUser?unique_id=test&platform_id=2&version_no=1.0",
                          {{"platform", "2"}, {"device_name", "pc"}, {"device_os", "linux"}});
        EXPECT_EQ(reply.value("status", 0), 203);
        return reply.value("user_key", std::string());
    }

    // Replaces the whole file that the server was given as its faults file.
    void WriteFaults(const json& faults) {
        std::ofstream out(folder_.File("faults.json"), std::ios::trunc);
        out << json{{"faults", faults}}.dump();
    }

    void AdvanceDays(int days) { now_ += static_cast<std::int64_t>(days) * 86400; }
    void AdvanceSeconds(std::int64_t seconds) { now_ += seconds; }

    TempFolder folder_;
    // Set before SetUp to try other connection limits.
    server::HttpLimits limits_;
    std::unique_ptr<server::ZundServer> server_;
    std::unique_ptr<httplib::Client> client_;
    // 2024-06-01 03:00:00 UTC = 12:00:00 in Japan.
    std::atomic<std::int64_t> now_{1717210800};
};

} // namespace server_test
