/*
 * Puts the service's methods behind HTTP routes. Open prepares the database, the service, its
 * clock and the seed; Start does that first if needed, then adds the routes, binds the port and
 * runs the accept loop on its own thread, which Stop ends and Wait joins. A POST has its body read
 * in AddPost and then goes to ServeProtocol, which looks for a fault, calls the handler and writes
 * JSON. Files and notice pages have their own paths. The stop flag and its signal also cut short
 * requests held by a delay fault.
 */
#include "server/ZundServer.h"

#include "engine/util/FileBytes.h"
#include "engine/util/Log.h"
#include "server/FormText.h"
#include "server/NoticePage.h"
#include "server/Schema.h"
#include "server/ZundStatus.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <malloc.h>
#include <mutex>

namespace server {

using nlohmann::json;

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

// Large request and reply buffers are taken straight from the system and
// given back when freed; glibc would otherwise raise its threshold after the
// first large free and keep later uploads in its arenas for good.
void KeepLargeBuffersOutOfTheHeap() {
    static std::once_flag once;
    // The setting holds for the whole process, so one call serves all servers in it. Setting it by
    // hand also switches off glibc's own adjusting.
    std::call_once(once, [] { ::mallopt(M_MMAP_THRESHOLD, 256 * 1024); });
}

// Uses the steady clock, so a change of the system time cannot distort the durations in the log.
long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

void LogLine(const httplib::Request& req, int http, const std::string& detail,
             std::chrono::steady_clock::time_point start) {
    // Path only: the query and form carry user keys, passwords and save data.
    engine::Log::Info(req.method + " " + req.path + " -> " + std::to_string(http) +
                      (detail.empty() ? "" : " " + detail) + " (" + std::to_string(MillisecondsSince(start)) +
                      " ms)");
}

} // namespace

// content_ and http_ are built from config_, because the parameter has been moved from by then.
// This needs config_ to be declared before them in the class.
ZundServer::ZundServer(ServerConfig config)
    : config_(std::move(config)), content_(config_.contentDir),
      http_(std::make_unique<GuardedHttpServer>(config_.limits)) {
    for (const FaultRule& rule : config_.faults) {
        faults_.AddRule(rule);
    }
    if (!config_.faultsFile.empty()) {
        faults_.SetControlFile(config_.faultsFile);
    }
}

// Stop has to come first, since the join in Wait would otherwise block on a running accept loop.
ZundServer::~ZundServer() {
    Stop();
    Wait();
}

// The steps build on each other: the tables must exist before the seed is added, and the seed goes
// in through the service. On false, error_ holds the reason.
bool ZundServer::Open() {
    if (!db_.Open(config_.dbPath)) {
        error_ = "cannot open the database: " + db_.Error();
        return false;
    }
    if (!Schema::Apply(db_)) {
        error_ = "cannot create the tables: " + db_.Error();
        return false;
    }
    service_ = std::make_unique<ZundService>(db_);
    if (const long long offset = config_.clockOffsetSeconds; offset != 0) {
        // The offset is captured by value because the source outlives this call. With 86400 the
        // service sees the same time tomorrow.
        service_->Clock().SetSource(
            [offset] { return std::chrono::system_clock::now() + std::chrono::seconds(offset); });
    }
    if (!service_->Game().AddSeed(config_.seed)) {
        error_ = "cannot load the seed into the database";
        return false;
    }
    return true;
}

bool ZundServer::Start() {
    if (!service_ && !Open()) {
        return false;
    }
    KeepLargeBuffersOutOfTheHeap();
    // Replies go out at once instead of waiting for the peer's delayed ACK.
    http_->set_tcp_nodelay(true);
    AddRoutes();
    if (config_.port == 0) {
        port_ = http_->bind_to_any_port(config_.bind);
    } else {
        // A failed bind becomes -1 here, so the single test below covers both ways of binding.
        port_ = http_->bind_to_port(config_.bind, config_.port) ? config_.port : -1;
    }
    if (port_ <= 0) {
        error_ = "cannot listen on " + config_.bind + ":" + std::to_string(config_.port);
        port_ = 0;
        return false;
    }
    http_->WidenBacklog();
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // A stop() that comes before the accept loop runs would be lost, so do
    // not hand the server out before it runs.
    for (int i = 0; i < 500 && !http_->is_running(); ++i) {
        // At most 500 waits of 2 ms, about one second, so Start cannot hang here.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void ZundServer::Stop() {
    {
        // The flag changes under the mutex; otherwise WaitFor could test it, miss the signal and
        // then sleep for its full time.
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    if (http_) {
        http_->stop();
    }
}

void ZundServer::Wait() {
    // Not joinable when the thread was never started or has been joined already, so repeated calls
    // do nothing.
    if (thread_.joinable()) {
        thread_.join();
    }
}

// True when the whole time passed, false when the server is stopping. The predicate also covers a
// stop that came before the call, which returns at once, and wake-ups without cause.
bool ZundServer::WaitFor(double seconds) {
    std::unique_lock lock(stopMutex_);
    auto duration = std::chrono::duration<double>(seconds);
    return !stopSignal_.wait_for(lock, duration, [this] { return stopping_; });
}

ZundService::Form ZundServer::FormOf(const httplib::Request& req, std::string body) {
    ZundService::Form form;
    // Form fields first, then the query (unique_id, platform_id, version_no).
    FormText::ParseInPlace(std::move(body), form);
    for (const auto& [name, value] : req.params) {
        form.emplace(name, value);
    }
    return form;
}

// Returns true when the request should go on to its normal handling and false when res already
// holds the reply. OmitStatus does nothing here, as ServeProtocol applies it once the reply
// exists.
bool ZundServer::ApplyFault(const FaultRule& fault, httplib::Response& res, const std::string& path,
                            bool statusIsState) {
    switch (fault.mode) {
    case FaultRule::Mode::Delay:
        engine::Log::Info("fault: delaying " + path);
        // A stop ends the wait early, and the request then goes on as usual.
        WaitFor(fault.seconds);
        return true;
    case FaultRule::Mode::OmitStatus:
        return true;
    case FaultRule::Mode::Status: {
        // A fault status of 5 gives {"status":5}, or {"state":5} on a route that reports a state.
        json reply = {{statusIsState ? "state" : "status", fault.status}};
        // GAME_MAINTENANCE is compared only where the number is a state; as a plain status it adds
        // no remarks.
        if (fault.status == ERROR_MAINTENANCE || (statusIsState && fault.status == GAME_MAINTENANCE)) {
            reply["maintenance_common_remarks"] = service_->Game().MaintenanceCommonRemarks();
        }
        res.status = 200;
        res.set_content(reply.dump(), kJson);
        return false;
    }
    case FaultRule::Mode::Http500:
        res.status = 500;
        res.set_content(R"({"error":"injected fault"})", kJson);
        return false;
    case FaultRule::Mode::Drop:
        // The headers go out, then the provider fails: the connection closes
        // before the body, which the client sees as a network failure.
        res.status = 200;
        // The length must be above zero, so that a body is announced and the provider gets called
        // at all.
        res.set_content_provider(64, "application/json",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return false;
    }
    return true;
}

void ZundServer::ServeProtocol(const httplib::Request& req, httplib::Response& res, std::string body,
                               const Handler& handler, bool statusIsState) {
    auto start = std::chrono::steady_clock::now();
    std::optional<FaultRule> fault = faults_.Match(req.path);
    // Faults that replace the reply end here, before the form is parsed or the handler runs, so
    // such a request changes nothing in the database.
    if (fault && !ApplyFault(*fault, res, req.path, statusIsState)) {
        LogLine(req, res.status, "fault", start);
        return;
    }
    json reply;
    // An exception stops here and becomes a JSON status; otherwise the library's exception handler
    // would answer with HTTP 500.
    try {
        ZundService::Form form = FormOf(req, std::move(body));
        reply = handler(form, req);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("request failed: ") + e.what());
        reply = {{"status", ERROR_GAME_MISSING}};
    }
    // The handler has already run in full, so its changes stay; only the reply loses its code.
    if (fault && fault->mode == FaultRule::Mode::OmitStatus) {
        reply.erase("status");
        reply.erase("state");
    }
    // The dump runs outside the try, so it uses the replace mode: invalid UTF-8 is written as
    // U+FFFD where the default mode would throw.
    res.status = 200;
    // Moved into place: a reply carrying save data is not copied again.
    res.body = reply.dump(-1, ' ', false, json::error_handler_t::replace);
    // Set by hand because the body was assigned directly, without set_content.
    res.set_header("Content-Type", kJson);
    std::string detail;
    // Tested first because OmitStatus may have removed both fields, and operator[] would add a
    // missing one as null.
    if (reply.contains("status")) {
        detail = "status " + reply["status"].dump();
    } else if (reply.contains("state")) {
        detail = "state " + reply["state"].dump();
    }
    LogLine(req, res.status, detail, start);
}

void ZundServer::ServeNotices(const httplib::Request& req, httplib::Response& res,
                              const std::string& gameId) {
    auto start = std::chrono::steady_clock::now();
    // No list means 404 with its own page. Fault rules are not looked up on this path.
    std::optional<ZundService::NoticeList> notices = service_->Notices(gameId);
    res.status = notices ? 200 : 404;
    res.set_content(notices ? NoticePage::Render(notices->notices, notices->gameName)
                            : NoticePage::NotFound(),
                    "text/html; charset=utf-8");
    LogLine(req, res.status, "", start);
}

void ZundServer::ServeContent(const httplib::Request& req, httplib::Response& res,
                              const std::string& relative) {
    auto start = std::chrono::steady_clock::now();
    std::optional<FaultRule> fault = faults_.Match(req.path);
    // A file has no status to leave out, so OmitStatus is passed over. A delay still holds the
    // file back, and the other modes answer in its place.
    if (fault && fault->mode != FaultRule::Mode::OmitStatus && !ApplyFault(*fault, res, req.path, false)) {
        LogLine(req, res.status, "fault", start);
        return;
    }
    std::optional<std::string> file = content_.Resolve(relative);
    // A path that does not resolve and a file that cannot be read both end as the same 404.
    std::optional<std::string> body = file ? engine::FileBytes::Read(*file) : std::nullopt;
    if (!body) {
        res.status = 404;
        res.set_content(R"({"error":"not found"})", kJson);
    } else {
        res.status = 200;
        res.body = std::move(*body);
        res.set_header("Content-Type", ContentFiles::ContentType(*file));
    }
    // The size comes from res.body, as the text was moved there. The optional itself still counts
    // as filled after the move, so it can still tell success from 404.
    LogLine(req, res.status, body ? std::to_string(res.body.size()) + " bytes" : "", start);
}

std::optional<std::string> ZundServer::ReadBody(const httplib::Request& req,
                                                const httplib::ContentReader& reader) const {
    // Read by hand: the library's own form reading stops at a few KB, far
    // below a save upload. The length was checked against the limit before
    // the body was read, so the whole buffer is taken at once.
    std::string body;
    const std::string length = req.get_header_value("Content-Length");
    size_t expected = 0;
    // Without a usable Content-Length, as in a chunked upload, expected stays 0 and the buffer
    // grows as data comes in. The minimum keeps a huge announced length from reserving more than
    // the limit.
    std::from_chars(length.data(), length.data() + length.size(), expected);
    body.reserve(std::min(expected, config_.limits.maxBodyBytes));
    bool ok = reader([&](const char* data, size_t size) {
        body.append(data, size);
        // True asks the reader for the next piece.
        return true;
    });
    if (!ok) {
        return std::nullopt;
    }
    return body;
}

// The handler is captured by value, since the route outlives this call. Taking a ContentReader
// makes the library leave the body unread until ReadBody asks for it.
void ZundServer::AddPost(const std::string& pattern, const Handler& handler, bool statusIsState) {
    http_->Post(pattern, [this, handler, statusIsState](const httplib::Request& req, httplib::Response& res,
                                                        const httplib::ContentReader& reader) {
        std::optional<std::string> body = ReadBody(req, reader);
        // An unreadable body is answered before faults are looked up, so no rule applies to it.
        if (!body) {
            res.status = 400;
            res.set_content(R"({"error":"unreadable request body"})", kJson);
            engine::Log::Info(req.method + " " + req.path + " -> 400 unreadable body");
            return;
        }
        ServeProtocol(req, res, std::move(*body), handler, statusIsState);
    });
}

void ZundServer::AddRoutes() {
    // Wraps a ZundService method as a handler. The service is looked up on each request, and the
    // form is moved because nothing needs it after the call.
    auto post = [this](const std::string& path, auto method) {
        AddPost(
            path,
            [this, method](ZundService::Form& form, const httplib::Request&) {
                return (service_.get()->*method)(std::move(form));
            },
            false);
    };
    post("/zund/EndPoint/addClientUser", &ZundService::AddClientUser);
    post("/zund/Point/get_point", &ZundService::GetPoint);
    post("/zund/Point/get_game_info", &ZundService::GetGameInfo);
    post("/zund/Point/add_point", &ZundService::AddPoint);
    post("/zund/Point/use_point", &ZundService::UsePoint);
    post("/zund/gift/get_gift", &ZundService::GetGift);
    post("/zund/gift/receive_gift", &ZundService::ReceiveGift);
    post("/zund/EndPoint/inheritanceUserDataSave", &ZundService::UploadSaveData);
    post("/zund/EndPoint/inheritance", &ZundService::ReceiveTransfer);
    post("/zund/EndPoint/inheritanceComplete", &ZundService::CompleteTransfer);
    post("/zund/EndPoint/inheritanceCheckComplete", &ZundService::CheckTransfer);
    post("/zund/EndPoint/inheritanceDataSaveInPreparationSwitch", &ZundService::SwitchInPreparation);

    // The group takes one path segment, which may be empty, and the last slash is optional:
    // "/zund/Game/get_game_status/abc/" gives "abc". This is the route whose code is sent as
    // "state".
    AddPost(R"(/zund/Game/get_game_status/([^/]*)/?)",
            [this](ZundService::Form&, const httplib::Request& r) {
                return service_->GameStatus(r.matches[1].str());
            },
            true);
    AddPost(R"(/zund/GameHouseAdGroups/get/([^/]*)/?)",
            [this](ZundService::Form&, const httplib::Request& r) {
                return service_->HouseAds(r.matches[1].str());
            },
            false);
    // A GET has no body, so the form holds just the query. Going through ServeProtocol lets fault
    // rules apply here too.
    http_->Get("/api/times.php", [this](const httplib::Request& req, httplib::Response& res) {
        ServeProtocol(
            req, res, std::string(),
            [this](ZundService::Form&, const httplib::Request&) { return service_->ServerTime(); }, false);
    });
    http_->Get(R"(/zund/infos/list/([^/]*)/?)", [this](const httplib::Request& req, httplib::Response& res) {
        ServeNotices(req, res, req.matches[1].str());
    });
    http_->Get(R"(/contents/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        ServeContent(req, res, req.matches[1].str());
    });
    // Must stay the last GET route: the library takes the first pattern that matches, and this one
    // matches nearly every path, "/api/times.php" included. The route above drops its prefix, so
    // "/contents/a/b.png" and "/a/b.png" both ask for "a/b.png".
    http_->Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        ServeContent(req, res, req.matches[1].str());
    });

    http_->set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        // The library also calls this for error replies made by the handlers above; the test keeps
        // their bodies, such as the page for unknown notices.
        if (res.body.empty()) {
            res.set_content(json{{"error", "HTTP " + std::to_string(res.status)}}.dump(), kJson);
        }
        engine::Log::Info(req.method + " " + req.path + " -> " + std::to_string(res.status));
    });
    // Catches what the try in ServeProtocol does not cover, such as errors while serving notices
    // or files. The client gets a fixed text without the cause.
    http_->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        engine::Log::Error("request failed: " + req.method + " " + req.path);
        res.status = 500;
        res.set_content(R"({"error":"internal error"})", kJson);
    });
}

} // namespace server
