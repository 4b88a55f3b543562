/*
 * Keeps typed values in one in-memory JSON object and moves them to and from disk as a whole.
 * Getters and setters touch only that object; Save writes it out, while the constructor, Reload
 * and SetPath go through LoadLocked, which tries the main file and then the backup. Public
 * instance methods take the one mutex, and the helpers ending in Locked expect it to be held. The
 * mutex is not recursive, so those helpers must not call a public method that locks.
 */
#include "engine/util/Preferences.h"

#include "engine/util/AppPaths.h"
#include "engine/util/AtomicFile.h"
#include "engine/util/FileBytes.h"
#include "engine/util/Log.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

namespace engine {

Preferences& Preferences::Instance() {
    static Preferences instance(DefaultPath());
    return instance;
}

std::string Preferences::DefaultPath() {
    return AppPaths::DataDir() + "/preferences.json";
}

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    std::lock_guard lock(mutex_);
    LoadLocked();
}

// A missing key, another type and a number outside the int range all give the fallback: a stored
// 3000000000 is not cut down to fit.
int Preferences::GetInt(const std::string& key, int fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) {
        return fallback;
    }
    // The parser stores non-negative integers as unsigned and SetInt stores signed ones, so both
    // forms occur. Unsigned values are compared as such, since one above the int64 range could
    // turn negative in the signed path below.
    if (it->is_number_unsigned()) {
        auto value = it->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                                    : fallback;
    }
    auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(value);
}

void Preferences::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // An integer in the file, such as 3, gives the fallback. SetFloat(3.0f) still reads back after
    // a save, because the double is written as 3.0.
    return it != values_.end() && it->is_number_float() ? static_cast<float>(it->get<double>()) : fallback;
}

void Preferences::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; such a value would not survive the file.
    double stored = 0.0;
    if (std::isfinite(value)) {
        // The float's shortest digits, so 0.1f is kept as 0.1 rather than
        // 0.10000000149011612; it reads back as the same float.
        char buffer[32];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        std::from_chars(buffer, end, stored);
    }
    std::lock_guard lock(mutex_);
    values_[key] = stored;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

// True for a value of whatever type, so a getter of another type can still return its fallback for
// this key.
bool Preferences::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    // An object, not null: a saved null would be refused by ReadFile as "not a JSON object".
    values_ = nlohmann::ordered_json::object();
}

// The lock is held through the disk write, so the store cannot change between encoding and
// writing, and other callers wait meanwhile.
bool Preferences::Save() {
    std::lock_guard lock(mutex_);
    std::string text;
    try {
        // Replace invalid UTF-8 instead of failing the whole save.
        text = values_.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("preferences: cannot encode: " + std::string(e.what()));
        return false;
    }
    text.push_back('\n');
    std::string error;
    if (!AtomicFile::Write(path_, text, {BackupPath(), {}}, &error)) {
        Log::Error("preferences: cannot save " + path_ + ": " + error);
        return false;
    }
    return true;
}

bool Preferences::Reload() {
    std::lock_guard lock(mutex_);
    return LoadLocked();
}

void Preferences::SetPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    path_ = path;
    // LoadLocked clears the values first, so unsaved changes meant for the old path are dropped.
    // Its result is not passed on.
    LoadLocked();
}

std::string Preferences::Path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

// Reads path_ without locking; callers hold the mutex already.
std::string Preferences::BackupPath() const {
    return path_ + ".bk";
}

// Used for both the main file and the backup. It touches no member and logs nothing, so the caller
// decides how serious a failure is.
std::optional<nlohmann::ordered_json> Preferences::ReadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "not a file";
        return std::nullopt;
    }
    const std::optional<std::string> text = FileBytes::Read(path);
    if (!text) {
        error = "cannot be opened";
        return std::nullopt;
    }
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "empty";
        return std::nullopt;
    }
    // The last argument turns exceptions off; bad syntax comes back as a discarded value instead.
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return parsed;
}

// Renames the damaged file out of the way, which frees path_ for the restored backup. The
// millisecond stamp keeps earlier set-aside files from being replaced. A failed rename is only
// logged and loading goes on.
void Preferences::SetAsideLocked() {
    const std::string aside = path_ + ".unreadable." +
                              std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count());
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        Log::Error("preferences: cannot set aside " + path_ + ": " + ec.message());
    } else {
        Log::Error("preferences: damaged file set aside as " + aside);
    }
}

// True once the backup's values are in memory, even if writing them back to path_ fails. On false,
// values_ is left as it was.
bool Preferences::LoadBackupLocked() {
    std::error_code ec;
    const std::string backup = BackupPath();
    if (!std::filesystem::exists(backup, ec)) {
        return false;
    }
    std::string error;
    std::optional<nlohmann::ordered_json> parsed = ReadFile(backup, error);
    if (!parsed) {
        Log::Error("preferences: backup " + backup + " cannot be read either (" + error + ")");
        return false;
    }
    values_ = std::move(*parsed);
    // Back in place, so that the next start finds it even if nothing is saved.
    std::string text = values_.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // Unlike Save, this names no backup path: the content comes from the backup itself.
    if (!AtomicFile::Write(path_, text, &error)) {
        Log::Error("preferences: cannot restore " + path_ + ": " + error);
    }
    Log::Error("preferences: loaded from the backup " + backup);
    return true;
}

void Preferences::RemoveStaleTempFilesLocked() {
    const std::filesystem::path file(path_);
    const std::string name = file.filename().string();
    std::error_code ec;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // An unreadable folder sets ec and ends the loop. Removal has its own error code, so one file
    // that cannot be deleted does not stop the rest.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (AtomicFile::IsTempNameOf(it->path().filename().string(), name)) {
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
        }
    }
}

bool Preferences::LoadLocked() {
    values_ = nlohmann::ordered_json::object();
    RemoveStaleTempFilesLocked();
    std::error_code ec;
    // symlink_status looks at the link itself, so a link with a missing target counts as present.
    // It then fails in ReadFile and is set aside like a damaged file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
        // Only the previous generation is left (a write was killed or the
        // file removed): take it rather than start over and then replace it.
        LoadBackupLocked();
        // True even when there is no usable backup: a first start with an empty store is not a
        // failure.
        return true;
    }
    std::string error;
    std::optional<nlohmann::ordered_json> parsed = ReadFile(path_, error);
    if (parsed) {
        values_ = std::move(*parsed);
        return true;
    }
    // A damaged file must not be overwritten by an empty store: keep it for
    // inspection and carry on with the previous generation.
    Log::Error("preferences: " + path_ + " cannot be read (" + error + ")");
    // Must come before the backup is loaded, since LoadBackupLocked writes to path_ and would
    // replace the damaged content.
    SetAsideLocked();
    if (!LoadBackupLocked()) {
        Log::Error("preferences: starting empty");
    }
    return false;
}

} // namespace engine
