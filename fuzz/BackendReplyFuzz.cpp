// The backend client's reply handling: the first byte picks a request (new
// user, points, game info, a point add, a point use), the rest is the reply
// body that a loopback stub answers with. Whatever the body, the request
// ends, its dialogs and callbacks run and the client takes the next one.
#include "game/backend/ZundDialogPresenter.h"
#include "game/backend/ZundManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/SaveManager.h"

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"
#include "engine/util/Settings.h"

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Reports that a canvas exists and no dialog is open, and ignores every request to show or hide
// something, so the client's dialog calls need no real screen.
class SilentPresenter : public game::ZundDialogPresenter {
public:
    bool HasCanvas(const std::string&) const override { return true; }
    bool IsDialogOpen(const std::string&) const override { return false; }
    void OpenDialog(const game::ZundDialogView&) override {}
    void CloseDialog(const std::string&) override {}
    void ShowBusyOverlay(bool) override {}
    void HideBusyOverlay() override {}
};

// Answers every POST with the body of the input being run.
class Stub {
public:
    Stub() {
        // Runs on the server's side while the fuzz loop sets bodies from its own thread, hence the
        // lock around body_.
        server_.Post(".*", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.status = 200;
            res.set_content(body_, "application/json");
        });
        // Binding comes before the thread starts, so the port chosen by the system is known when
        // the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server accepts requests, so the first input cannot arrive too early and
        // the destructor's stop() acts on a running server.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Stub() {
        // stop() makes the listening call return; without it join() would wait forever, and
        // destroying an unjoined thread would end the process.
        server_.stop();
        thread_.join();
    }
    void SetBody(std::string body) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
    }
    int Port() const { return port_; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::string body_;
    int port_ = 0;
};

// The client manager gets the address of http, so this object must stay in place; Prepare keeps it
// in a static. Members are destroyed in reverse order, http before the stub it talks to.
struct Client {
    Stub stub;
    engine::HttpClient http;
    game::ZundManager* zund = nullptr;
};

// Sets up the process once, in an order that matters: the data folder first, then the settings,
// then the stub whose port completes the backend address, and last the client manager.
Client& Prepare() {
    engine::Log::SetEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-backend-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern names the new folder from here on.
    if (!::mkdtemp(pattern.data())) {
        std::abort();
    }
    engine::AppPaths::SetDataDir(pattern);
    engine::Settings& settings = engine::Settings::Current();
    settings.Set("/companyName", "FuzzCo");
    settings.Set("/productName", "FuzzGame");
    settings.Set("/zund/aesKey", "Qm2kIk7mPw3wKl3k");
    settings.Set("/zund/aesIV", "Jd5sNb8hYf3gRe6u");
    static Client client;
    settings.Set("/backend/baseUrl", "http://127.0.0.1:" + std::to_string(client.stub.Port()));
    engine::Engine::Reset();
    // The store may already be loaded from another path, so it is pointed at the new folder
    // explicitly and starts empty there.
    engine::Preferences::Instance().SetPath(pattern + "/preferences.json");
    // A fixed zone and time keep the machine's own clock settings out of the result.
    game::DateTimeServer::SetDeviceZoneProvider([] { return std::string("Asia/Tokyo"); });
    game::DateTimeServer::SetCaptureClock([] { return *engine::DateTime::Parse("2024-06-01 03:00:00"); });
    client.zund = game::ZundManager::Instance();
    client.zund->SetHttpClient(&client.http);
    client.zund->SetPresenter(std::make_unique<SilentPresenter>());
    client.zund->SetConnectUrlServer(game::ZundManager::ZundConnectServer::LocalhostServer);
    // Shorter than the five-second deadline in the fuzz loop, so a time-out can end a request
    // before the loop aborts.
    client.zund->SetTimeoutSeconds(2.0);
    client.zund->SetItemData({{1, "糖果", "item_candy", ""}});
    client.zund->SetPointData({{1, "diamond", "鑽石", "item_diamond", "", -1}});
    client.zund->SetNotificationPoster([](const std::string&, std::optional<int>) {});
    client.zund->SaveUserKey("fuzz-user-key");
    return client;
}

// The remainder maps every byte to a request: 7 gives 2 and loads the game info, and the default
// branch handles 4.
void Request(game::ZundManager& zund, std::uint8_t which) {
    const game::Zund::Point diamond = static_cast<game::Zund::Point>(0);
    switch (which % 5) {
    case 0:
        zund.AddClientUser([] {});
        break;
    case 1:
        zund.LoadPoint([] {}, false);
        break;
    case 2:
        zund.LoadGameInfo([] {}, false);
        break;
    case 3:
        zund.AddFreePointCount(
            diamond, 3, game::ZundManager::PointGiveReason::LOGIN_BONUS, [] {}, 0, false);
        break;
    default:
        zund.MinusPointCount(diamond, 1, static_cast<game::ZundManager::PointUseReason>(0), [] {});
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept, so client state carries over from one input to the next.
    static Client& client = Prepare();
    // Without a first byte there is no request to pick. A single byte is enough and makes the
    // reply body empty.
    if (size == 0) {
        return 0;
    }
    // The body must be in place before the request starts, or the stub could answer with the
    // previous input's.
    client.stub.SetBody(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    Request(*client.zund, data[0]);
    // Until the request has ended (a time-out ends it too).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // At least two frames run even if the request has already ended, so follow-up work gets its
    // steps.
    for (int frame = 0; frame < 2 || client.zund->IsConnecting(); ++frame) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::abort(); // a request that never ends
        }
        client.http.Poll();
        // Each pass advances the engine by a sixtieth of a second but sleeps only 200
        // microseconds, so engine time can run faster than the real time the deadline measures.
        engine::Engine::Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}
