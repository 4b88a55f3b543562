#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/util/Owner.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using HttpCallback = std::function<void(const HttpResponse&)>;

// HTTP over libcurl's multi interface without blocking: requests move on in
// Poll(), which the frame loop calls once per frame, and every callback runs
// inside Poll() on the calling thread. Only http and https addresses are
// used; redirects are followed (up to 8).
class HttpClient {
public:
    // The process-wide client that the frame loop polls.
    static HttpClient& Instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request for its owner; onDone (and onProgress) run from a later
    // Poll(), never from here. Once the owner has ended the request is
    // dropped and none of its callbacks runs.
    HttpRequestId Send(Owner owner, HttpRequest request, HttpCallback onDone);
    HttpRequestId Get(Owner owner, const std::string& url, HttpCallback onDone, double timeoutSeconds = 0.0);
    HttpRequestId PostForm(Owner owner, const std::string& url,
                           std::vector<std::pair<std::string, std::string>> fields, HttpCallback onDone,
                           double timeoutSeconds = 0.0);
    HttpRequestId Download(Owner owner, const std::string& url, const std::string& path,
                           HttpProgressCallback onProgress, HttpCallback onDone, double timeoutSeconds = 0.0);

    // Drops a request; its callback will not run. False when it is not pending.
    bool Cancel(HttpRequestId id);
    void CancelAll();

    // Moves every transfer on, reports progress and runs finished callbacks.
    void Poll();

    bool IsPending(HttpRequestId id) const;
    std::size_t PendingCount() const;

    // Body limit for requests that keep their body in memory.
    void SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
    std::size_t MaxBodyBytes() const { return maxBodyBytes_; }

    // "a=1&b=x%20y": the URL-encoded form body, fields in order.
    static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

private:
    struct Transfer;

    void Finish(Transfer& transfer, int curlCode);
    void ReportProgress();
    void DropExpiredOwners();
    void Remove(HttpRequestId id);

    void* multi_ = nullptr;
    HttpRequestId nextId_ = 1;
    std::size_t maxBodyBytes_ = 32 * 1024 * 1024;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    struct Completion {
        HttpCallback callback;
        HttpResponse response;
        Owner owner;
    };
    std::vector<Completion> completed_;
};

} // namespace engine
