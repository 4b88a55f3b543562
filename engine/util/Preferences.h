#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>

namespace engine {

// The device key-value store: int, float and string values by key, kept in
// memory and written to one JSON file only on an explicit Save(). A value
// read with another type than it was stored with reads as the default.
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

    // Writes every value to the file atomically. False (logged) on failure;
    // the previous file is then left as it was.
    bool Save();
    // Drops unsaved changes and reads the file again. A missing file gives an
    // empty store; a corrupt one logs an error, gives an empty store and stays
    // on disk until the next Save().
    bool Reload();
    // Points the store at another file and loads it.
    void SetPath(const std::string& path);
    std::string Path() const;

private:
    bool LoadLocked();

    mutable std::mutex mutex_;
    std::string path_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

} // namespace engine
