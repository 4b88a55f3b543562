#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>

namespace engine {

// The device key-value store: int, float and string values by key, kept in
// memory and written to one JSON file only on an explicit Save(). A value
// read with another type than it was stored with reads as the default.
// Like the save files it keeps one backup generation (path + ".bk"): a
// damaged file is set aside (path + ".unreadable." + a stamp) and the backup
// loaded, and so is the backup when the file is missing.
class Preferences {
public:
    // The process-wide store, loaded from DefaultPath() on first use.
    static Preferences& Instance();
    // The data folder's "preferences.json".
    static std::string DefaultPath();

    // A store over the file at path, loaded at once (tests use their own).
    explicit Preferences(std::string path);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every value to the file atomically, the previous file becoming
    // the backup. False (logged) on failure; both are then left as they were.
    bool Save();
    // Drops unsaved changes and reads the file again. A missing file gives
    // the backup or an empty store; a damaged one is set aside and gives the
    // backup (or an empty store) and false.
    bool Reload();
    // Points the store at another file and loads it.
    void SetPath(const std::string& path);
    std::string Path() const;

private:
    bool LoadLocked();
    bool LoadBackupLocked();
    void SetAsideLocked();
    void RemoveStaleTempFilesLocked();
    std::string BackupPath() const;
    // The file's object; nullopt and the reason ("empty", "not a file", ...).
    static std::optional<nlohmann::ordered_json> ReadFile(const std::string& path, std::string& error);

    mutable std::mutex mutex_;
    std::string path_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

} // namespace engine
