#pragma once

#include "game/framework/CacheFile.h"

#include "engine/core/Singleton.h"
#include "engine/util/DateTime.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Numbered content sets (zip archives on the content server, listed in the
// built-in index "infos/CacheFiles") and single-file downloads, all landing
// flat in the cache folder. The download scene polls GetStatus/GetProgress.
class CacheFileManager : public engine::Singleton<CacheFileManager> {
public:
    using StatusCode = CacheFile::StatusCode;

    // The cache folder, canonical, without a trailing separator (made when missing).
    static std::string GetCacheFilePath();

    // Content server base URL (no trailing "/") and the remote folder prefix.
    static void SetServer(const std::string& url, const std::string& dirPath);
    // The base URL set by SetServer, else the settings' "/contentServer/baseUrl".
    static std::string DownloadDomain();
    static const std::string& RemotePath() { return remotePath; }

    bool Exists(int cacheFileNO) const;
    float GetFileSize(int cacheFileNO) const;
    // Starts one set's download; action runs once every file is in place.
    void Download(int cacheFileNO, std::function<void()> action = {});
    StatusCode GetStatus() const { return _status; }
    int GetProgress() const { return _progress; }
    void ResetStatus() { _status = StatusCode::WAIT; }

    // What a direct download is: a file kept as it comes (house-ad pictures,
    // whatever their name), or an archive unpacked into the cache folder.
    enum class DirectContent { File, Archive };
    // While offline a direct download checks every kOfflineRetrySeconds, at
    // most kOfflineChecks times, and then fails.
    static constexpr double kOfflineRetrySeconds = 5.0;
    static constexpr int kOfflineChecks = 12;

    // Fetches one URL into the cache folder. An archive (a ".zip") is
    // unpacked there, and with moveUpFile its folder's files are lifted to
    // the top. Reports only through its actions.
    void DownloadDirectUrl(const std::string& url, bool moveUpFile, std::function<void()> action = {},
                           std::function<void()> actionError = {},
                           DirectContent content = DirectContent::File);

    // Last write time (local) of a file in the cache folder; the smallest
    // date-time when there is none.
    static engine::DateTime GetFileLastWriteTime(const std::string& path);

    // The bare file name a URL's last segment names, or "" when it carries a
    // path separator or "..".
    static std::string FileNameOfUrl(std::string_view url);
    // A bare file name: no separators, no "..", not ".", no NUL.
    static bool IsSafeFileName(std::string_view name);

    const nlohmann::json& CacheFileList() const { return _cacheFileList; }

protected:
    void Awake() override;

private:
    const nlohmann::json* Entry(int cacheFileNO) const;
    std::vector<std::string> FilesOf(int cacheFileNO) const;
    std::string PathOf(int cacheFileNO) const;
    engine::Coroutine DownloadTask(int cacheFileNO, std::string url, std::function<void()> action);
    engine::Coroutine DirectTask(std::string url, bool moveUpFile, std::function<void()> action,
                                 std::function<void()> actionError, DirectContent content);

    nlohmann::json _cacheFileList = nlohmann::json::object();
    int _progress = 0;
    StatusCode _status = StatusCode::WAIT;

    static inline std::string _downloadDomain;
    static inline std::string remotePath;
};

} // namespace game
