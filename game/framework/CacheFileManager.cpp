/*
 * Downloads content into one flat cache folder, either as numbered sets described by "CacheFiles"
 * or from a direct URL. Both ways run as coroutines that derive a local file name from the URL,
 * wait for the HTTP client, unpack archives and can lift the unpacked folder's files to the top.
 * Set downloads report through _status and _progress, which are shared by all of them, and call
 * back on success. Direct downloads leave those two alone and report through callbacks.
 */
#include "game/framework/CacheFileManager.h"

#include "game/framework/BackendSettings.h"
#include "game/framework/ContentArchive.h"
#include "game/framework/JsonManager.h"

#include "engine/net/HttpClient.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "platform/Services.h"

#include <ctime>
#include <filesystem>
#include <memory>

namespace game {
namespace fs = std::filesystem;

namespace {

// Read for each request, so a changed setting applies from the next download on.
double RequestTimeout() {
    return BackendSettings::Current().contentTimeoutSeconds;
}

// Puts exactly one slash at the joint: "base/" and "/a.zip" give "base/a.zip", as do "base" and
// "a.zip". If one side is empty, the other is returned unchanged.
std::string JoinUrl(const std::string& base, const std::string& path) {
    if (base.empty() || path.empty()) {
        return base + path;
    }
    const bool slashEnd = base.back() == '/';
    const bool slashStart = path.front() == '/';
    if (slashEnd && slashStart) {
        return base + path.substr(1);
    }
    return slashEnd || slashStart ? base + path : base + "/" + path;
}

// Cuts the last ending, so "set1.zip" gives "set1" and "a.b.zip" gives "a.b". A name whose only
// dot comes first, such as ".zip", stays whole and the result is not empty.
std::string StemOf(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

// Unpacks a downloaded ".zip" into the cache folder and deletes it.
bool UnpackIntoCache(const std::string& archive, std::string* error) {
    const bool ok = ContentArchive::Extract(archive, CacheFileManager::GetCacheFilePath(), error);
    std::error_code ec;
    // The archive is removed after a failed extraction too; a failure to remove it does not change
    // the result.
    fs::remove(archive, ec);
    return ok;
}

// Moves every file directly in the folder to the top of the cache folder,
// replacing files of the same name, then deletes the folder.
bool LiftFolder(const std::string& folderName, bool logList, std::string* error) {
    const fs::path cache = CacheFileManager::GetCacheFilePath();
    const fs::path folder = cache / folderName;
    std::error_code ec;
    // An archive need not contain a folder of its own name; its files are then already in place
    // and there is nothing to lift.
    if (!fs::is_directory(folder, ec)) {
        return true;
    }
    for (const fs::directory_entry& item : fs::directory_iterator(folder, ec)) {
        if (!item.is_regular_file()) {
            continue;
        }
        const fs::path target = cache / item.path().filename();
        if (logList) {
            engine::Log::Info(item.path().filename().string());
        }
        // A rename can replace a file but not a folder. This also catches a file named like its
        // own folder: for "set1/set1" the target is the folder being emptied. Files moved before a
        // failure stay moved.
        if (fs::is_directory(target)) {
            *error = "a folder stands where " + target.filename().string() + " goes";
            return false;
        }
        fs::rename(item.path(), target, ec);
        if (ec) {
            *error = "cannot move " + item.path().filename().string() + ": " + ec.message();
            return false;
        }
    }
    // Takes along what was not moved, including subfolders.
    fs::remove_all(folder, ec);
    return true;
}

// Shared by the HTTP callback and the waiting coroutine, so it lives until both have let go of it.
struct PendingResponse {
    bool done = false;
    engine::HttpResponse response;
};

std::shared_ptr<PendingResponse> StartDownload(const std::string& url, const std::string& path,
                                               engine::HttpProgressCallback onProgress,
                                               const engine::Owner& owner) {
    auto pending = std::make_shared<PendingResponse>();
    engine::HttpRequest request;
    request.url = url;
    request.downloadPath = path;
    request.timeoutSeconds = RequestTimeout();
    request.onProgress = std::move(onProgress);
    engine::HttpClient::Instance().Send(owner, std::move(request),
                                        [pending](const engine::HttpResponse& response) {
                                            pending->response = response;
                                            // Set last, so a waiter that sees done finds the full
                                            // response.
                                            pending->done = true;
                                        });
    return pending;
}

std::string FailureText(const engine::HttpResponse& response) {
    return response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
}

} // namespace

// Creates the folder when needed, so callers can write into it at once. If the path cannot be made
// canonical, the plain one is used. Trailing slashes are cut because callers append "/" and a
// name; a lone "/" is kept.
std::string CacheFileManager::GetCacheFilePath() {
    fs::path dir = engine::AppPaths::CacheDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path canonical = fs::weakly_canonical(dir, ec);
    std::string text = (ec ? dir : canonical).string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// An address given here takes precedence over the settings. An empty one, or one made of slashes
// alone, ends up empty and lets DownloadDomain fall back to them.
void CacheFileManager::SetServer(const std::string& url, const std::string& dirPath) {
    _downloadDomain = url;
    while (!_downloadDomain.empty() && _downloadDomain.back() == '/') {
        _downloadDomain.pop_back();
    }
    remotePath = dirPath;
}

std::string CacheFileManager::DownloadDomain() {
    if (!_downloadDomain.empty()) {
        return _downloadDomain;
    }
    std::string url = BackendSettings::Current().contentBaseUrl;
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url;
}

// A missing table leaves the list empty without a log entry here; a table of the wrong type is
// logged.
void CacheFileManager::Awake() {
    const JsonManager::Tree tree = JsonManager::Load("CacheFiles");
    if (tree && tree->is_object()) {
        _cacheFileList = nlohmann::json(*tree);
    } else if (tree) {
        engine::Log::Error("infos/CacheFiles is not a JSON object; no content sets");
    }
}

// The pointer refers into _cacheFileList and holds only as long as the list is not changed. Null
// means that the number is unknown or its entry is not an object.
const nlohmann::json* CacheFileManager::Entry(int cacheFileNO) const {
    auto it = _cacheFileList.find(std::to_string(cacheFileNO));
    return it != _cacheFileList.end() && it->is_object() ? &*it : nullptr;
}

std::vector<std::string> CacheFileManager::FilesOf(int cacheFileNO) const {
    std::vector<std::string> files;
    const nlohmann::json* entry = Entry(cacheFileNO);
    if (!entry) {
        return files;
    }
    auto read = [&](const char* key) {
        auto it = entry->find(key);
        if (it == entry->end() || !it->is_array()) {
            return;
        }
        for (const auto& name : *it) {
            if (name.is_string()) {
                files.push_back(name.get<std::string>());
            }
        }
    };
    read("files");
    // The platform list is a fallback, read when "files" is missing or gives no names; the two
    // lists are not merged.
    if (files.empty()) {
        read("files_Android");
    }
    return files;
}

std::string CacheFileManager::PathOf(int cacheFileNO) const {
    const nlohmann::json* entry = Entry(cacheFileNO);
    if (!entry) {
        return "";
    }
    for (const char* key : {"dlPath", "dlPath_Android"}) {
        auto it = entry->find(key);
        if (it != entry->end() && it->is_string()) {
            return it->get<std::string>();
        }
    }
    return "";
}

// Stops at the first missing file. A set without listed files, or an unknown number, counts as
// present because there is nothing to miss.
bool CacheFileManager::Exists(int cacheFileNO) const {
    const fs::path cache = GetCacheFilePath();
    for (const std::string& file : FilesOf(cacheFileNO)) {
        std::error_code ec;
        if (!fs::is_regular_file(cache / file, ec)) {
            engine::Log::Info("ファイルがありません" + file);
            return false;
        }
    }
    return true;
}

float CacheFileManager::GetFileSize(int cacheFileNO) const {
    engine::Log::Info("CacheFileManager Exists" + std::to_string(cacheFileNO));
    const nlohmann::json* entry = Entry(cacheFileNO);
    if (!entry) {
        return 0.0f;
    }
    auto it = entry->find("fileSize_Android");
    return it != entry->end() && it->is_number() ? it->get<float>() : 0.0f;
}

// Status and progress are reset before the task starts, so a poller does not see the result of an
// earlier download. A failure shows only as ERROR; the action runs on success alone.
void CacheFileManager::Download(int cacheFileNO, std::function<void()> action) {
    _progress = 0;
    _status = StatusCode::CONNECTING;
    const std::string path = PathOf(cacheFileNO);
    if (path.empty()) {
        engine::Log::Error("content set " + std::to_string(cacheFileNO) + " has no download path");
        _status = StatusCode::ERROR;
        return;
    }
    StartCoroutine(DownloadTask(cacheFileNO, JoinUrl(DownloadDomain(), path), std::move(action)));
}

engine::Coroutine CacheFileManager::DownloadTask(int cacheFileNO, std::string url,
                                                 std::function<void()> action) {
    // The name becomes part of a local path, so a URL without a usable one is refused before a
    // request is sent.
    const std::string name = FileNameOfUrl(url);
    if (name.empty()) {
        engine::Log::Error("ダウンロード失敗:" + url + " (no safe file name)");
        _status = StatusCode::ERROR;
        co_return;
    }
    const std::string file = GetCacheFilePath() + "/" + name;
    auto pending = StartDownload(
        url, file,
        [this](std::int64_t bytes, std::int64_t total) {
            // Without a known total the progress stays where it is. Multiplying first keeps the
            // integer division useful: 512 of 2048 bytes give 51200 / 2048 = 25.
            if (total > 0) {
                _progress = static_cast<int>(std::min<std::int64_t>(100, bytes * 100 / total));
            }
        },
        *this);
    // A named wait: GCC destroys a capturing temporary in co_yield twice.
    engine::YieldInstruction untilDone = engine::WaitUntil([pending] { return pending->done; });
    co_yield std::move(untilDone);

    if (!pending->response.Ok()) {
        engine::Log::Error("ダウンロード失敗:" + url + " (" + FailureText(pending->response) + ")");
        _status = StatusCode::ERROR;
        co_return;
    }
    engine::Log::Info("ダウンロード完了:" + url);

    std::string error;
    // Each step runs only if the one before succeeded. A file that is not a ".zip" skips unpacking
    // and stays in the cache under its own name.
    bool ok = !name.ends_with(".zip") || UnpackIntoCache(file, &error);
    ok = ok && LiftFolder(StemOf(name), false, &error);
    // A good transfer is not enough: the set counts as delivered when the files listed for it are
    // really in the cache.
    if (ok && !Exists(cacheFileNO)) {
        ok = false;
        error = "the archive did not deliver every file of the set";
    }
    if (!ok) {
        engine::Log::Error("ダウンロード失敗:" + url + " (" + error + ")");
        _status = StatusCode::ERROR;
        co_return;
    }
    // The state is final before the action runs, so the action sees SUCCESS and may start another
    // download without having its new status overwritten.
    _progress = 100;
    _status = StatusCode::SUCCESS;
    if (action) {
        action();
    }
}

void CacheFileManager::DownloadDirectUrl(const std::string& url, bool moveUpFile,
                                         std::function<void()> action, std::function<void()> actionError,
                                         DirectContent content) {
    StartCoroutine(DirectTask(url, moveUpFile, std::move(action), std::move(actionError), content));
}

engine::Coroutine CacheFileManager::DirectTask(std::string url, bool moveUpFile, std::function<void()> action,
                                               std::function<void()> actionError, DirectContent content) {
    // Captures by reference, which works because the parameters live in the coroutine frame. It
    // does not end the task, so each use is followed by co_return.
    auto fail = [&](const std::string& message) {
        engine::Log::Error(message);
        if (actionError) {
            actionError();
        }
    };
    const std::string name = FileNameOfUrl(url);
    if (name.empty()) {
        fail("refused download name: " + url);
        co_return;
    }
    // Checked before the network wait, so a wrong name is reported at once. The comparison is
    // case-sensitive.
    if (content == DirectContent::Archive && !name.ends_with(".zip")) {
        fail("not a zip archive: " + url);
        co_return;
    }
    // The wait is bounded, so a caller offline for good hears of it.
    for (int checks = 0; !platform::Services::Reachability().IsInternetReachable(); ++checks) {
        // The connection is looked at once more after the last wait. If the limit were 3, there
        // would be three waits and the fourth look would fail, which matches the seconds in the
        // message.
        if (checks == kOfflineChecks) {
            fail(url + ": still no network after " +
                 std::to_string(static_cast<int>(kOfflineChecks * kOfflineRetrySeconds)) + " s");
            co_return;
        }
        engine::Log::Warning("ネットワークに接続されていない");
        co_yield engine::WaitForSecondsRealtime(kOfflineRetrySeconds);
    }
    const std::string file = GetCacheFilePath() + "/" + name;
    auto pending = StartDownload(url, file, {}, *this);
    engine::YieldInstruction untilDone = engine::WaitUntil([pending] { return pending->done; });
    co_yield std::move(untilDone);

    if (!pending->response.Ok()) {
        fail(url + ": " + FailureText(pending->response));
        co_return;
    }
    engine::Log::Info("ダウンロード完了:" + url + " size:" + std::to_string(pending->response.bytesReceived));
    std::string error;
    // Other content stays in the cache exactly as downloaded.
    if (content == DirectContent::Archive) {
        if (!UnpackIntoCache(file, &error)) {
            fail(url + ": " + error);
            co_return;
        }
        // Lifting is up to the caller here; without moveUpFile the files keep the folders they
        // have in the archive.
        if (moveUpFile && !LiftFolder(StemOf(name), true, &error)) {
            fail(url + ": " + error);
            co_return;
        }
    }
    if (action) {
        action();
    }
}

// The path is relative to the cache folder and the result is in local time. A missing file, or one
// that is not a regular file, gives a default DateTime and a warning.
engine::DateTime CacheFileManager::GetFileLastWriteTime(const std::string& path) {
    const std::string full = GetCacheFilePath() + "/" + path;
    std::error_code ec;
    const auto written = fs::last_write_time(full, ec);
    if (ec || !fs::is_regular_file(full)) {
        engine::Log::Warning("File is not exists!! " + full);
        return engine::DateTime();
    }
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C fields count years from 1900 and months from 0, so tm_year 100 and tm_mon 0 become
    // year 2000 and month 1.
    return engine::DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                  local.tm_min, local.tm_sec)
        .value_or(engine::DateTime());
}

std::string CacheFileManager::FileNameOfUrl(std::string_view url) {
    // Query and fragment are cut first, so a slash inside them is not taken for part of the path:
    // "host/dir/set1.zip?v=2" gives "set1.zip".
    const auto end = url.find_first_of("?#");
    url = url.substr(0, end);
    const auto scheme = url.find("://");
    // Starting behind "://" keeps the scheme's own slashes from being taken for the path. A URL
    // with a host alone, or one ending in a slash, gives an empty name.
    const auto pathStart = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    if (pathStart == std::string_view::npos) {
        return "";
    }
    const std::string_view path = url.substr(pathStart);
    const std::string name(path.substr(path.rfind('/') + 1));
    return IsSafeFileName(name) ? name : "";
}

// The name must be a single path component, so that joining it to the cache folder cannot lead
// elsewhere. Two dots in a row are refused anywhere, so "a..b" fails as well.
bool CacheFileManager::IsSafeFileName(std::string_view name) {
    return !name.empty() && name != "." && name.find("..") == std::string_view::npos &&
           name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace game
