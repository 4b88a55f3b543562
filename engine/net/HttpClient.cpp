/*
 * Runs HTTP requests side by side on one thread by stepping a shared libcurl multi handle. Send
 * sets up a Transfer and puts it in the transfers_ map; Poll advances them, and for each one
 * libcurl reports as done, Finish turns the outcome into an entry in completed_ before Remove
 * destroys the transfer. Callbacks run last, from that queue, so no user code runs while libcurl's
 * messages are being read. Downloads go to a temporary file that is committed to its final path
 * only on success. Owners are checked before a callback runs.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"

#include "engine/util/AtomicFile.h"
#include "engine/util/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

constexpr long kMaxRedirects = 8;

// A callback that throws is logged with its owner; the other requests go on.
template <class F> void Guarded(const Owner& owner, const char* what, const F& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("http: ") + what + " of " + owner.Describe() + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("http: ") + what + " of " + owner.Describe() + " threw an unknown exception");
    }
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

std::string Escape(const std::string& text) {
    // A length of 0 makes libcurl call strlen, which gives the same result for an empty string
    // because data() is terminated. The returned buffer belongs to libcurl and has to go back
    // through curl_free.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) {
        return {};
    }
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

} // namespace

// Everything one request needs while it runs. libcurl keeps raw pointers into this object, so it
// lives on the heap behind a unique_ptr and its address stays the same when it moves into the map.
struct HttpClient::Transfer {
    HttpRequestId id = 0;
    Owner owner = Owner::None();
    HttpRequest request;
    HttpCallback onDone;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl does not copy the data given as CURLOPT_POSTFIELDS, so the encoded form has to live
    // as long as the handle.
    std::string postBody;
    std::string body;
    std::string tempPath;
    std::FILE* file = nullptr;
    std::size_t limit = 0;
    std::int64_t received = 0;
    // The received count at the last progress report. Starting at -1 makes it differ from a count
    // of 0, so even a request without any bytes yet gets a first report.
    std::int64_t reported = -1;
    bool tooLarge = false;
    bool writeFailed = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Also the cleanup path for failed and cancelled downloads: a tempPath that is still set means
    // the file was not committed, so it is closed and then deleted. The header list is freed after
    // the handle that refers to it.
    ~Transfer() {
        if (file) {
            std::fclose(file);
        }
        if (!tempPath.empty()) {
            std::remove(tempPath.c_str());
        }
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }

    std::int64_t Total() const {
        curl_off_t length = -1;
        if (easy && curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) {
            length = -1;
        }
        return static_cast<std::int64_t>(length);
    }

    // libcurl's write callback. Returning fewer bytes than offered makes libcurl abort the
    // transfer with a write error; the flags record which of the two reasons it was, for Finish to
    // read.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // The check comes before anything is stored, and reaching the limit exactly is allowed:
        // with limit 10 and 8 bytes received, a block of 2 passes and a block of 3 is refused. A
        // limit of 0 means no limit.
        if (self->limit > 0 && static_cast<std::uint64_t>(self->received) + bytes > self->limit) {
            self->tooLarge = true;
            return 0;
        }
        if (self->file) {
            if (std::fwrite(data, 1, bytes, self->file) != bytes) {
                self->writeFailed = true;
                return 0;
            }
        } else {
            self->body.append(data, bytes);
        }
        self->received += static_cast<std::int64_t>(bytes);
        return bytes;
    }
};

HttpClient& HttpClient::Instance() {
    // Joins the frame loop on first use: transfers move on and callbacks run
    // in the input phase, and an engine reset drops pending requests.
    static HttpClient& instance = []() -> HttpClient& {
        static HttpClient client;
        Engine::AddFrameHook(FramePhase::Input, [](const FrameTime&) { client.Poll(); });
        Engine::AddResetHook([] { client.CancelAll(); });
        return client;
    }();
    return instance;
}

HttpClient::HttpClient() {
    static std::once_flag once;
    // Global libcurl setup has to come before the other libcurl calls, and once is enough however
    // many clients are created.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    completed_.clear();
    // Transfers have to leave the multi handle before it is cleaned up below. Leaving this to the
    // destruction of transfers_ would be too late, since members are destroyed after this body.
    while (!transfers_.empty()) {
        Remove(transfers_.begin()->first);
    }
    if (multi_) {
        curl_multi_cleanup(Multi(multi_));
    }
}

std::string HttpClient::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field adds at least "=", so out is empty only before the first field, even when
        // names and values are empty.
        if (!out.empty()) {
            out.push_back('&');
        }
        out += Escape(name) + "=" + Escape(value);
    }
    return out;
}

HttpRequestId HttpClient::Get(Owner owner, const std::string& url, HttpCallback onDone,
                              double timeoutSeconds) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(owner), std::move(request), std::move(onDone));
}

HttpRequestId HttpClient::PostForm(Owner owner, const std::string& url,
                                   std::vector<std::pair<std::string, std::string>> fields,
                                   HttpCallback onDone, double timeoutSeconds) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.form = std::move(fields);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(owner), std::move(request), std::move(onDone));
}

HttpRequestId HttpClient::Download(Owner owner, const std::string& url, const std::string& path,
                                   HttpProgressCallback onProgress, HttpCallback onDone,
                                   double timeoutSeconds) {
    HttpRequest request;
    request.url = url;
    request.downloadPath = path;
    request.onProgress = std::move(onProgress);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(owner), std::move(request), std::move(onDone));
}

HttpRequestId HttpClient::Send(Owner owner, HttpRequest request, HttpCallback onDone) {
    const HttpRequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->owner = std::move(owner);
    transfer->onDone = std::move(onDone);
    transfer->request = std::move(request);
    Transfer& t = *transfer;
    const bool download = !t.request.downloadPath.empty();
    // Fixed when the request is sent, so a later SetMaxBodyBytes does not affect requests already
    // running.
    t.limit = t.request.maxBodyBytes > 0 ? t.request.maxBodyBytes : (download ? 0 : maxBodyBytes_);

    // Failures are queued like finished requests, so the caller gets an id and hears of the error
    // from Poll. The Transfer itself is destroyed when Send returns, which also deletes a
    // temporary file already created.
    auto failNow = [&](HttpResult result, const std::string& error) {
        HttpResponse response;
        response.id = id;
        response.result = result;
        response.error = error;
        completed_.push_back({std::move(t.onDone), std::move(response), t.owner});
        return id;
    };

    t.easy = multi_ ? curl_easy_init() : nullptr;
    if (!t.easy) {
        return failNow(HttpResult::NetworkError, "cannot create the request");
    }
    if (download) {
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(t.request.downloadPath).parent_path();
        if (!parent.empty()) {
            std::filesystem::create_directories(parent, ec);
        }
        t.tempPath = AtomicFile::TempPathFor(t.request.downloadPath);
        t.file = std::fopen(t.tempPath.c_str(), "wb");
        if (!t.file) {
            // Nothing was opened, so the destructor must not delete a file by this name.
            t.tempPath.clear();
            return failNow(HttpResult::FileError, "cannot create " + t.request.downloadPath);
        }
    }

    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (t.request.timeoutSeconds > 0.0) {
        // libcurl reads 0 as no time-out, so tiny values are raised to 1 ms: 0.0004 s rounds to 0
        // and becomes 1, while 2.5 s gives 2500.
        long ms = std::max(1L, std::lround(t.request.timeoutSeconds * 1000.0));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    }
    for (const auto& [name, value] : t.request.headers) {
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    }
    if (t.request.method == HttpRequest::Method::Post) {
        t.postBody = EncodeForm(t.request.form);
        // Send the body at once rather than waiting for "100 Continue".
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.c_str());
    }
    if (t.headers) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    }
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        return failNow(HttpResult::NetworkError, "cannot start the request");
    }
    transfers_.emplace(id, std::move(transfer));
    return id;
}

void HttpClient::Remove(HttpRequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) {
        return;
    }
    // The handle has to be detached from the multi handle before erase runs the Transfer
    // destructor, which cleans it up.
    curl_multi_remove_handle(Multi(multi_), it->second->easy);
    transfers_.erase(it);
}

bool HttpClient::Cancel(HttpRequestId id) {
    bool found = transfers_.count(id) > 0;
    Remove(id);
    // A finished request may still be waiting for its callback here. One that is already running
    // its callback has left the queue and is no longer found.
    for (auto it = completed_.begin(); it != completed_.end(); ++it) {
        if (it->response.id == id) {
            completed_.erase(it);
            return true;
        }
    }
    return found;
}

void HttpClient::CancelAll() {
    completed_.clear();
    while (!transfers_.empty()) {
        Remove(transfers_.begin()->first);
    }
}

bool HttpClient::IsPending(HttpRequestId id) const {
    if (transfers_.count(id) > 0) {
        return true;
    }
    for (const Completion& completion : completed_) {
        if (completion.response.id == id) {
            return true;
        }
    }
    return false;
}

std::size_t HttpClient::PendingCount() const {
    return transfers_.size() + completed_.size();
}

// Works out the result and queues the completion. It needs the easy handle alive for status and
// length, so Poll calls Remove only afterwards.
void HttpClient::Finish(Transfer& t, int curlCode) {
    HttpResponse response;
    response.id = t.id;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.bytesReceived = t.received;
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        response.result = response.status >= 400 ? HttpResult::HttpError : HttpResult::Success;
    } else if (t.tooLarge) {
        response.result = HttpResult::BodyTooLarge;
        response.error = "body larger than " + std::to_string(t.limit) + " bytes";
    } else if (t.writeFailed) {
        response.result = HttpResult::FileError;
        response.error = "cannot write " + t.request.downloadPath;
    } else {
        response.result = code == CURLE_OPERATION_TIMEDOUT ? HttpResult::Timeout : HttpResult::NetworkError;
        response.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    }

    if (!t.tempPath.empty() && response.result == HttpResult::Success) {
        // Only a complete 2xx body replaces the file.
        if (response.status < 200 || response.status >= 300) {
            response.result = HttpResult::HttpError;
        } else {
            // Closing flushes buffered data, so a write error can show up only here. The pointer
            // is cleared either way because the stream is unusable after fclose, and the
            // destructor would close it again.
            bool closed = std::fclose(t.file) == 0;
            t.file = nullptr;
            std::string error;
            if (!closed || !AtomicFile::Commit(t.tempPath, t.request.downloadPath, &error)) {
                response.result = HttpResult::FileError;
                response.error = closed ? error : "cannot write " + t.request.downloadPath;
            } else {
                t.tempPath.clear();
            }
        }
    }
    if (response.result == HttpResult::HttpError && response.error.empty()) {
        response.error = "HTTP " + std::to_string(response.status);
    }
    response.body = std::move(t.body);

    HttpCallback onDone = std::move(t.onDone);
    if (t.request.onProgress && t.received != t.reported) {
        // The last progress report comes just before the completion.
        HttpProgressCallback progress = t.request.onProgress;
        // Counts are taken now, since the Transfer and its handle are gone by the time the
        // callback runs.
        const std::int64_t bytes = t.received;
        const std::int64_t total = t.Total();
        HttpCallback done = std::move(onDone);
        onDone = [progress, bytes, total, done](const HttpResponse& r) {
            progress(bytes, total);
            if (done) {
                done(r);
            }
        };
    }
    completed_.push_back({std::move(onDone), std::move(response), t.owner});
}

void HttpClient::DropExpiredOwners() {
    // Ids are collected first because Remove erases from the map being walked.
    std::vector<HttpRequestId> gone;
    for (const auto& [id, transfer] : transfers_) {
        if (!transfer->owner.IsAlive()) {
            gone.push_back(id);
        }
    }
    for (HttpRequestId id : gone) {
        Remove(id);
    }
}

void HttpClient::ReportProgress() {
    // A progress callback may send or cancel requests, so the loop below works on a list of ids
    // and looks each one up again.
    std::vector<HttpRequestId> ids;
    for (const auto& [id, transfer] : transfers_) {
        if (transfer->request.onProgress && transfer->received != transfer->reported) {
            ids.push_back(id);
        }
    }
    for (HttpRequestId id : ids) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) {
            continue; // cancelled by an earlier callback
        }
        Transfer& t = *it->second;
        if (!t.owner.IsAlive()) {
            Remove(id); // ended by an earlier callback
            continue;
        }
        t.reported = t.received;
        // Copies keep the callback and owner valid if the callback cancels its own request, which
        // destroys t.
        HttpProgressCallback progress = t.request.onProgress;
        const Owner owner = t.owner;
        const std::int64_t bytes = t.received;
        const std::int64_t total = t.Total();
        Guarded(owner, "progress", [&] { progress(bytes, total); });
    }
}

void HttpClient::Poll() {
    if (!multi_) {
        return;
    }
    DropExpiredOwners();
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) {
                continue;
            }
            // Copied before Remove destroys the Transfer. The message also becomes invalid once
            // its handle is removed, so its result is passed to Finish first.
            const HttpRequestId id = t->id;
            Finish(*t, message->data.result);
            Remove(id);
        }
        ReportProgress();
    }
    // Callbacks may send or cancel requests; each is taken off the queue first.
    while (!completed_.empty()) {
        Completion completion = std::move(completed_.front());
        completed_.erase(completed_.begin());
        // The owner is checked again because an earlier callback in this loop may have ended it.
        if (completion.callback && completion.owner.IsAlive()) {
            Guarded(completion.owner, "callback", [&] { completion.callback(completion.response); });
        }
    }
}

} // namespace engine
