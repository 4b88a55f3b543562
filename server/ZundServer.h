#pragma once

#include "server/ContentFiles.h"
#include "server/Database.h"
#include "server/FaultInjector.h"
#include "server/GuardedHttpServer.h"
#include "server/ServerConfig.h"
#include "server/ZundService.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class ContentReader;
struct Request;
struct Response;
} // namespace httplib

namespace server {

// The backend over HTTP: the protocol paths under "/zund/", the server time
// at "/api/times.php", and the content files under "/contents/" (and at the
// root, for a content host equal to the backend's address). Every protocol
// reply is HTTP 200 with a JSON body; malformed requests get a status, and
// unknown paths HTTP 404.
class ZundServer {
public:
    explicit ZundServer(ServerConfig config);
    ~ZundServer();
    ZundServer(const ZundServer&) = delete;
    ZundServer& operator=(const ZundServer&) = delete;

    // Opens the database, creates the tables and loads the seed on first start.
    bool Open();
    // Binds and serves on a background thread.
    bool Start();
    void Stop();
    // Blocks until the server stops.
    void Wait();

    int Port() const { return port_; }
    const std::string& Error() const { return error_; }
    ZundService& Service() { return *service_; }
    FaultInjector& Faults() { return faults_; }
    Database& Db() { return db_; }

private:
    using Handler = std::function<ZundService::Reply(ZundService::Form&, const httplib::Request&)>;

    void AddRoutes();
    void AddPost(const std::string& pattern, const Handler& handler, bool statusIsState);
    void ServeProtocol(const httplib::Request& req, httplib::Response& res, std::string body,
                       const Handler& handler, bool statusIsState);
    std::optional<std::string> ReadBody(const httplib::Request& req,
                                        const httplib::ContentReader& reader) const;
    void ServeContent(const httplib::Request& req, httplib::Response& res, const std::string& relative);
    void ServeNotices(const httplib::Request& req, httplib::Response& res, const std::string& gameId);
    // False when the fault answered the request itself.
    bool ApplyFault(const FaultRule& fault, httplib::Response& res, const std::string& path,
                    bool statusIsState);
    bool WaitFor(double seconds);
    static ZundService::Form FormOf(const httplib::Request& req, std::string body);

    ServerConfig config_;
    Database db_;
    std::unique_ptr<ZundService> service_;
    ContentFiles content_;
    FaultInjector faults_;
    std::unique_ptr<GuardedHttpServer> http_;
    std::thread thread_;
    int port_ = 0;
    std::string error_;

    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
};

} // namespace server
