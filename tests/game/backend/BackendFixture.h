/*
 * Gives backend tests a real client and a real server in one process, joined over loopback HTTP
 * and kept apart from other tests by a temporary folder. SetUp writes the settings, starts the
 * server and then builds the client; TearDown takes them down again and removes the folder. Time
 * is driven by hand: a test starts a request and then runs frames through the pump helpers until
 * the reply has been handled. Dialogs, the busy overlay and notifications are recorded, so tests
 * compare what was asked for instead of what was drawn.
 */
#pragma once

#include "game/backend/ZundDialogPresenter.h"
#include "game/backend/ZundManager.h"
#include "game/backend/ZundSettings.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/SaveManager.h"
#include "game/framework/seams/GameServices.h"

#include "server/ZundServer.h"

#include "engine/core/Engine.h"
#include "engine/util/AppPaths.h"
#include "engine/util/FileBytes.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"
#include "engine/util/Settings.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace game::test {

using nlohmann::json;

// Records what the client shows instead of drawing it.
class RecordingPresenter : public ZundDialogPresenter {
public:
    // Tests clear these flags to act out a scene that lacks the canvas.
    bool dialogCanvas = true;
    bool uiCanvas = true;
    // A full history that closing does not shorten, whereas the set below holds just the names
    // open now.
    std::vector<ZundDialogView> opened;
    std::set<std::string> open;
    int busyShows = 0;
    int busyHides = 0;
    bool busy = false;

    bool HasCanvas(const std::string& name) const override {
        // Any name other than "DialogCanvas" is answered with the UI canvas flag.
        return name == "DialogCanvas" ? dialogCanvas : uiCanvas;
    }
    bool IsDialogOpen(const std::string& name) const override { return open.count(name) > 0; }
    void OpenDialog(const ZundDialogView& view) override {
        opened.push_back(view);
        open.insert(view.objectName);
    }
    void CloseDialog(const std::string& name) override { open.erase(name); }
    void ShowBusyOverlay(bool) override {
        ++busyShows;
        busy = true;
    }
    void HideBusyOverlay() override {
        ++busyHides;
        busy = false;
    }
    // Counts over the history, so a dialog that was opened and closed twice gives 2.
    int CountDialogs(int dialogNo) const {
        int n = 0;
        for (const ZundDialogView& v : opened) {
            n += v.dialogNo == dialogNo ? 1 : 0;
        }
        return n;
    }
};

// A loopback server that answers every POST with a fixed HTTP status and body.
class StubServer {
public:
    StubServer(int status, std::string body) : status_(status), body_(std::move(body)) {
        server_.Post(".*", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        // Binding comes before the thread starts, so the port is already known when the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server is listening, so a test can connect at once and the destructor's
        // stop() reaches a running server.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~StubServer() {
        // stop() makes the listening call return; without it join() would wait forever, and
        // destroying a thread that was not joined ends the process.
        server_.stop();
        thread_.join();
    }
    int Port() const { return port_; }

private:
    int status_;
    std::string body_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

inline json LoadSeed() {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    // A missing file reads as empty text, and with exceptions turned off the parse gives a
    // discarded value instead of throwing.
    return json::parse(
        engine::FileBytes::Read(std::string(source ? source : ".") + "/server/seed.json").value_or(""),
        nullptr, false);
}

// A fresh data folder, engine, clock and client per test, talking to its own
// backend on a free loopback port.
class BackendTest : public ::testing::Test {
protected:
    static constexpr const char* kAesKey = "Qm2kIk7mPw3wKl3k";
    static constexpr const char* kAesIV = "Jd5sNb8hYf3gRe6u";

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "backendtest-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so root_ can be taken only
        // after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/data");
        engine::AppPaths::SetDataDir(root_ + "/data");
        engine::Settings& settings = engine::Settings::Current();
        settings.Set("/companyName", "TestCo");
        settings.Set("/productName", "TestGame");
        settings.Set("/zund/aesKey", kAesKey);
        settings.Set("/zund/aesIV", kAesIV);
        engine::Log::SetCapture(true);
        engine::Log::ClearCapture();
        // The server must come before the client, since starting it also writes the base address
        // that the client's requests go to.
        StartServer();
        ResetClient();
    }

    void TearDown() override {
        // The engine goes first, while the client, HTTP object and services that its objects may
        // use still exist.
        engine::Engine::Reset();
        // Closing the client's connections lets the server stop without waiting out keep-alive.
        http_.reset();
        stub_.reset();
        // The seams, services and singletons outlive a fixture object, so whatever a test put in
        // them is cleared here before the next test.
        DateTimeServer::ResetSeams();
        GameServices::Reset();
        DateTimeServer::DestroyInstance();
        SaveManager::DestroyInstance();
        StopServer();
        engine::Log::SetCapture(false);
        // With an error code the removal reports failure without throwing, so a leftover file
        // cannot break the teardown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        engine::AppPaths::Reset();
    }

    void StartServer() {
        server::ServerConfig config;
        // Port 0 lets the system pick a free port; the real number is read back for UseBackend
        // after the start.
        config.port = 0;
        config.seed = LoadSeed();
        config.contentDir = root_ + "/content";
        config.faultsFile = root_ + "/faults.json";
        std::filesystem::create_directories(config.contentDir);
        server_ = std::make_unique<server::ZundServer>(config);
        ASSERT_TRUE(server_->Open()) << server_->Error();
        // 2024-06-01 03:00:00 UTC = 12:00:00 in Japan.
        server_->Service().Clock().SetSource(
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1717210800)); });
        ASSERT_TRUE(server_->Start()) << server_->Error();
        UseBackend("http://127.0.0.1:" + std::to_string(server_->Port()));
    }

    void StopServer() {
        // May be called twice: a test stops the server to act out a lost connection, and TearDown
        // calls this again.
        if (server_) {
            server_->Stop();
            server_->Wait();
            server_.reset();
        }
    }

    static void UseBackend(const std::string& base) {
        engine::Settings::Current().Set("/backend/baseUrl", base);
    }

    // As at a new start of the game: engine, store, clock and client made again
    // over the same data folder.
    void ResetClient() {
        engine::Engine::Reset();
        DateTimeServer::ResetSeams();
        GameServices::Reset();
        DateTimeServer::DestroyInstance();
        SaveManager::DestroyInstance();
        engine::Preferences::Instance().SetPath(root_ + "/data/preferences.json");
        DateTimeServer::SetDeviceZoneProvider([] { return std::string("Asia/Tokyo"); });
        // The same instant as the server's clock: 03:00 UTC is 12:00 in the Asia/Tokyo zone set
        // above.
        DateTimeServer::SetCaptureClock([] { return *engine::DateTime::Parse("2024-06-01 03:00:00"); });
        http_ = std::make_unique<engine::HttpClient>();
        client_ = ZundManager::Instance();
        // The client gets a plain pointer, so http_ has to stay alive for as long as the client
        // can send.
        client_->SetHttpClient(http_.get());
        auto presenter = std::make_unique<RecordingPresenter>();
        // Taken before the move, because ownership passes to the client on the next line. Each
        // ResetClient replaces the recorder, so a pointer saved earlier must not be used
        // afterwards.
        presenter_ = presenter.get();
        client_->SetPresenter(std::move(presenter));
        client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
        client_->SetTimeoutSeconds(5.0);
        ZundCatalogue catalogue;
        catalogue.items = {{1, "糖果", "item_candy", ""}, {2, "提示眼鏡", "item_hint_glasses", ""}};
        catalogue.points = {{1, "diamond", "鑽石", "item_diamond", "", -1}};
        client_->SetItemData(catalogue.items);
        client_->SetPointData(catalogue.points);
        posts_.clear();
        client_->SetNotificationPoster([this](const std::string& name, std::optional<int> type) {
            // A notification without a type is stored as -1.
            posts_.push_back({name, type.value_or(-1)});
        });
    }

    // Runs 60 Hz frames until done() or five seconds of wall time.
    bool PumpUntil(const std::function<bool()>& done) {
        // The limit is wall time because the server answers on real threads, while game time moves
        // 1/60 s a frame however long the frame took. The condition is tested before the deadline,
        // so a condition that already holds returns true without running a frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // One 60 Hz frame, with the test's HTTP client polled as the frame loop polls its own.
    void Frame() {
        // Polled before the step, so a reply that has arrived is delivered ahead of that frame's
        // updates.
        http_->Poll();
        engine::Engine::Step(1.0f / 60.0f);
    }
    // Runs frames until no request is in flight.
    bool PumpIdle() {
        // One frame runs before the first check, so work due in the next frame is not missed by an
        // idle answer given too early.
        Frame();
        return PumpUntil([this] { return !client_->IsConnecting(); });
    }
    void StepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6 frames and 1.3 s gives 78, even if
        // the product falls just below the whole number.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            Frame();
        }
    }

    void WriteFaults(const json& faults) {
        // Truncates the file, so each call replaces the earlier faults instead of adding to them.
        std::ofstream out(root_ + "/faults.json", std::ios::trunc);
        out << json{{"faults", faults}}.dump();
    }
    void ClearFaults() { WriteFaults(json::array()); }

    // A user made directly on the backend, stored as this device's key.
    std::string NewUserKey() {
        // Calls the service in-process, so no HTTP request is made and the client's own
        // registration is not exercised.
        json reply =
            server_->Service().AddClientUser({{"platform", "2"}, {"device_name", "pc"}, {"device_os", "os"}});
        std::string key = reply.value("user_key", std::string());
        client_->SaveUserKey(key);
        return key;
    }
    // A stored key and a completed load.
    std::string LoadedUser() {
        std::string key = NewUserKey();
        bool done = false;
        client_->LoadPoint([&] { done = true; }, false);
        // EXPECT is used because the fatal ASSERT macros do not compile in a function that returns
        // a value.
        EXPECT_TRUE(PumpIdle());
        EXPECT_TRUE(done);
        return key;
    }
    server::PointLedger::Balance Balance(const std::string& key) {
        // The server's threads use the same database, so the lock is held across both the user
        // lookup and the ledger read. An unknown key gives a default balance.
        std::lock_guard lock(server_->Db().Mutex());
        std::optional<server::User> user = server_->Service().Users().Find(key);
        return user ? server_->Service().Points().Get(user->id, "diamond") : server::PointLedger::Balance{};
    }
    int CountPosts(const std::string& name) const {
        int n = 0;
        for (const auto& p : posts_) {
            n += p.first == name ? 1 : 0;
        }
        return n;
    }
    static std::string Clock() { return DateTimeServer::GetNowTimeStr(); }
    static void SetClock(const std::string& text) {
        // Writes the saved text directly, bypassing DateTimeServer, so a test can plant a wrong
        // time.
        SaveManager::Instance().SetString(SaveKey::SaveFileName::player, "datetime", text);
    }

    std::string root_;
    std::unique_ptr<server::ZundServer> server_;
    std::unique_ptr<engine::HttpClient> http_;
    // Left empty by SetUp; a test that needs a fixed reply fills it and points UseBackend at its
    // port.
    std::unique_ptr<StubServer> stub_;
    ZundManager* client_ = nullptr;
    // Not owned: the client holds the presenter.
    RecordingPresenter* presenter_ = nullptr;
    std::vector<std::pair<std::string, int>> posts_;
};

} // namespace game::test
