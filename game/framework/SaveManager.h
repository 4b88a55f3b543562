#pragma once

#include "game/framework/SaveDictionary.h"
#include "game/framework/SaveKey.h"

#include "engine/util/Log.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The save-data store: one string-to-string map per save file, typed getters
// and setters, write-through saving (the owner calls Save() right after a
// change), and the transfer archive. Main thread only.
//
// Records for SetClass/GetClass list their fields with a member template
//   template <class V> void Visit(V&& v) { v("_id", _id); v("count", count); }
// in declaration order; fields absent from a stored text keep their initial values.
class SaveManager {
public:
    using SaveFileName = SaveKey::SaveFileName;

    // How a file is loaded. Normal: a missing or unreadable file falls back
    // to its ".bk". Install: the files on disk were just received from
    // another device, so this device's own ".bk" must never stand in for one.
    enum class LoadMode { Normal, Install };

    // One save file and its map, loaded when created.
    class SaveDataBase {
    public:
        SaveDataBase(std::string path, std::string fileName, LoadMode mode = LoadMode::Normal);

        std::string path;     // the save folder, ending in "/"
        std::string fileName; // without folder
        SaveDictionary saveDictionary;

        std::string FullPath() const { return path + fileName; }
        // Writes the whole map, keeping the previous file as ".bk"; tempPath
        // makes the candidate temporary names (unset: the writer's own).
        // False (logged) when the write failed.
        bool Save(const std::function<std::string()>& tempPath = {});
        // False when the file existed but could not be read (it was set aside).
        bool Readable() const { return readable_; }

    private:
        void Load(LoadMode mode);
        void Unreadable(const std::string& reason, LoadMode mode);
        bool LoadFromBackup(const std::string& reason);
        void SetAside();

        bool readable_ = true;
    };

    static SaveManager& Instance();
    // Drops the store (tests, process end); the next Instance() loads again.
    static void DestroyInstance();
    // The folder that earlier builds kept the save files in; empty = none.
    static void SetLegacyDir(const std::string& dir);
    static std::string LegacyDir();

    SaveManager& SetString(SaveFileName file, const std::string& key, const std::string& value);
    SaveManager& SetInt(SaveFileName file, const std::string& key, int value);
    SaveManager& SetFloat(SaveFileName file, const std::string& key, float value);
    SaveManager& SetBool(SaveFileName file, const std::string& key, bool value);
    std::string GetString(SaveFileName file, const std::string& key, const std::string& defaultValue) const;
    int GetInt(SaveFileName file, const std::string& key, int defaultValue) const;
    float GetFloat(SaveFileName file, const std::string& key, float defaultValue) const;
    bool GetBool(SaveFileName file, const std::string& key, bool defaultValue) const;

    template <class T>
    SaveManager& SetList(SaveFileName file, const std::string& key, const std::vector<T>& list) {
        nlohmann::ordered_json root;
        root["target"] = list;
        return SetString(file, key, root.dump());
    }
    template <class T>
    std::vector<T> GetList(SaveFileName file, const std::string& key,
                           const std::vector<T>& defaultValue) const {
        const std::string* text = Find(file, key);
        if (!text) {
            return defaultValue;
        }
        try {
            return nlohmann::json::parse(*text).at("target").get<std::vector<T>>();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("list under " + key + " cannot be read: " + e.what());
            return defaultValue;
        }
    }

    template <class T> SaveManager& SetClass(SaveFileName file, const std::string& key, const T& record) {
        nlohmann::ordered_json root = nlohmann::ordered_json::object();
        const_cast<T&>(record).Visit([&root](const char* name, auto& field) { root[name] = field; });
        return SetString(file, key,
                         root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    template <class T> T GetClass(SaveFileName file, const std::string& key, const T& defaultValue) const {
        const std::string* text = Find(file, key);
        if (!text) {
            return defaultValue;
        }
        const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
        if (!root.is_object()) {
            engine::Log::Error("record under " + key + " cannot be read");
            return defaultValue;
        }
        T record{};
        record.Visit([&](const char* name, auto& field) {
            auto it = root.find(name);
            if (it == root.end()) {
                return;
            }
            try {
                field = it->template get<std::decay_t<decltype(field)>>();
            } catch (const nlohmann::json::exception&) {
                engine::Log::Error(std::string("record field ") + name + " under " + key + " cannot be read");
            }
        });
        return record;
    }

    void Remove(SaveFileName file, const std::string& key);
    bool ContainsKey(SaveFileName file, const std::string& key) const;
    std::vector<std::string> Keys(SaveFileName file) const;
    std::vector<std::string> GetKeyList(SaveFileName file) const { return Keys(file); }

    // Writes the file named by the latest setter. False when refused or failed.
    bool Save();
    bool Save(SaveFileName file);
    // True only when every file was written.
    bool SaveAll(bool keyCreate);
    bool SaveAllSync();
    static void Clear(SaveFileName file);
    bool ClearAll();
    // While _isServerBackUping is set (a transfer receive) this is ReloadInstalled().
    bool Reload();
    // The reload of a transfer install: false when a received file cannot be
    // read; a missing or unreadable one is never replaced by this device's ".bk".
    bool ReloadInstalled();
    // Moves every save file to its ".inheritance.bk". When one cannot be
    // moved, the files moved by this call go back and the result is false.
    bool BackUpAll(bool isDelete);
    // Undoes BackUpAll after a failed transfer install: each ".inheritance.bk"
    // goes back under its own name and every file is loaded again.
    bool RestoreBackUpAll();
    bool Zip();
    bool Unzip();
    void UnloadAll();
    void SetNullSavedatabase(SaveFileName file);

    std::string GetJsonFileNameFullPath(SaveFileName file) const;
    std::string GetJsonFileName(SaveFileName file) const;
    std::string GetZipFileFullPath() const;
    std::string Folder() const { return folder_; }
    static std::string GetSecureDataPath();
    // Company + "." + product: the start of every save file's name.
    static std::string FileIdentity();
    // A candidate temporary name of a save: game-clock stamp, "_", random
    // number. The writer creates it exclusively and asks again when it exists.
    std::string NextTempName();
    // Whether a file name in the save folder is one of the store's temporary
    // files (a leftover of a killed save).
    bool IsTempFileName(const std::string& name) const;

    // Set by the backend client while it uploads or installs a backup.
    bool _isServerBackUping = false;

    static constexpr int kFileCount = 6;
    static constexpr const char* kKeyCreate = "keyCreate";

private:
    SaveManager();
    void MoveLegacyFiles();
    void RemoveStaleTempFiles();
    bool LoadAll(LoadMode mode);
    SaveDataBase& Data(SaveFileName file);
    const SaveDataBase* DataIfLoaded(SaveFileName file) const;
    const std::string* Find(SaveFileName file, const std::string& key) const;
    bool WriteFile(SaveFileName file);
    void RaiseKeyCreate(SaveFileName file);

    std::vector<std::unique_ptr<SaveDataBase>> saveDataBases_;
    SaveFileName _saveFile = SaveFileName::common;
    std::string folder_;
    std::string fileNamePattern_;
    std::string archiveName_;
};

} // namespace game
