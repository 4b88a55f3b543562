#include "game/framework/SaveManager.h"

#include "game/framework/DateTimeServer.h"
#include "game/framework/SaveFileFormat.h"
#include "game/framework/SaveFileWriter.h"
#include "game/framework/SaveValueText.h"
#include "game/framework/SaveZipArchive.h"

#include "engine/util/AppPaths.h"
#include "engine/util/Settings.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace game {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<SaveManager>& InstanceSlot() {
    static std::unique_ptr<SaveManager> instance;
    return instance;
}

std::string& LegacyDirSlot() {
    static std::string dir;
    return dir;
}

void CheckKey(const std::string& key) {
    if (key.empty()) {
        throw std::invalid_argument("invalid key!!");
    }
}

SaveKey::SaveFileName FileAt(int index) {
    return static_cast<SaveKey::SaveFileName>(index);
}

std::string AsideStamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Moves a file; across file systems by copy and delete.
bool MoveFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) {
        return true;
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        return false;
    }
    fs::remove(from, ec);
    return true;
}

} // namespace

// ---- SaveDataBase ----

SaveManager::SaveDataBase::SaveDataBase(std::string folder, std::string name)
    : path(std::move(folder)), fileName(std::move(name)) {
    Load();
}

void SaveManager::SaveDataBase::Load() {
    const std::string full = FullPath();
    saveDictionary.Clear();
    if (!SaveFileWriter::Exists(full)) {
        engine::Log::Info(full + "が存在しません");
        return;
    }
    try {
        saveDictionary = SaveFileFormat::ReadFile(full);
    } catch (const SaveFileError& e) {
        // An unreadable file must not stop the game: take the previous version,
        // or start this area empty, and keep the broken file for inspection.
        engine::Log::Error("save file cannot be read: " + full + " (" + e.what() + ")");
        SetAside();
        if (!LoadFromBackup(e.what())) {
            engine::Log::Error("save file starts empty: " + full);
        }
    }
}

bool SaveManager::SaveDataBase::LoadFromBackup(const std::string& reason) {
    const std::string full = FullPath();
    const std::string backup = full + ".bk";
    if (!SaveFileWriter::Exists(backup)) {
        return false;
    }
    std::string backupText;
    try {
        backupText = SaveFileFormat::ReadAllText(backup);
        saveDictionary = SaveFileFormat::Parse(backupText);
    } catch (const SaveFileError& e) {
        engine::Log::Error("backup cannot be read either: " + backup + " (" + e.what() + ")");
        saveDictionary.Clear();
        return false;
    }
    // Put the previous version back in place so that the next start finds it
    // even if nothing is saved before then; the backup itself stays.
    const std::string restored = full + ".restore." + AsideStamp();
    const SaveFileWriter::Result r = SaveFileWriter::Replace(full, backupText, restored, std::string());
    engine::Log::Error("save file loaded from its backup: " + backup + " (" + reason + ")" +
                       (r.ok ? std::string() : ", restore failed: " + r.error));
    return true;
}

void SaveManager::SaveDataBase::SetAside() {
    const std::string full = FullPath();
    const std::string aside = full + ".unreadable." + AsideStamp();
    std::error_code ec;
    fs::rename(full, aside, ec);
    if (ec) {
        engine::Log::Error("cannot set aside " + full + ": " + ec.message());
    } else {
        engine::Log::Error("unreadable save file set aside as " + aside);
    }
}

bool SaveManager::SaveDataBase::Save(const std::string& tempName) {
    const std::string full = FullPath();
    const SaveFileWriter::Result r = SaveFileWriter::Replace(full, SaveFileFormat::Serialize(saveDictionary),
                                                             path + tempName, full + ".bk");
    if (!r.ok) {
        engine::Log::Error("save failed: " + r.error);
    }
    return r.ok;
}

// ---- SaveManager ----

SaveManager& SaveManager::Instance() {
    std::unique_ptr<SaveManager>& slot = InstanceSlot();
    if (!slot) {
        slot.reset(new SaveManager());
        slot->MoveLegacyFiles();
        slot->LoadAll();
    }
    return *slot;
}

void SaveManager::DestroyInstance() {
    InstanceSlot().reset();
}

void SaveManager::SetLegacyDir(const std::string& dir) {
    LegacyDirSlot() = dir;
}
std::string SaveManager::LegacyDir() {
    return LegacyDirSlot();
}

SaveManager::SaveManager() {
    const std::string identity = FileIdentity();
    folder_ = GetSecureDataPath() + "/";
    fileNamePattern_ = identity + ".{0}.json";
    archiveName_ = "Archive" + identity + ".zip";
    std::error_code ec;
    fs::create_directories(GetSecureDataPath(), ec);
}

std::string SaveManager::FileIdentity() {
    const engine::Settings& settings = engine::Settings::Current();
    return settings.GetString("/companyName", "DefaultCompany") + "." +
           settings.GetString("/productName", "Game");
}

std::string SaveManager::GetSecureDataPath() {
    std::string dir = engine::AppPaths::DataDir();
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(dir, ec);
    if (!ec) {
        dir = canonical.string();
    }
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

std::string SaveManager::GetJsonFileName(SaveFileName file) const {
    std::string name = fileNamePattern_;
    name.replace(name.find("{0}"), 3, EnumToName(file));
    return name;
}

std::string SaveManager::GetJsonFileNameFullPath(SaveFileName file) const {
    return folder_ + GetJsonFileName(file);
}

std::string SaveManager::GetZipFileFullPath() const {
    return folder_ + archiveName_;
}

void SaveManager::MoveLegacyFiles() {
    const std::string legacy = LegacyDir();
    if (legacy.empty()) {
        return;
    }
    std::error_code ec;
    if (fs::equivalent(legacy, GetSecureDataPath(), ec)) {
        return;
    }
    for (int i = 0; i < kFileCount; ++i) {
        const std::string name = GetJsonFileName(FileAt(i));
        const std::string from = legacy + "/" + name;
        if (!SaveFileWriter::Exists(from)) {
            continue;
        }
        const std::string to = folder_ + name;
        fs::remove(to, ec);
        if (MoveFile(from, to)) {
            engine::Log::Info("SaveJSON移動完了" + name);
        } else {
            engine::Log::Error("cannot move " + from);
        }
    }
}

void SaveManager::LoadAll() {
    saveDataBases_.clear();
    for (int i = 0; i < kFileCount; ++i) {
        saveDataBases_.push_back(std::make_unique<SaveDataBase>(folder_, GetJsonFileName(FileAt(i))));
    }
}

SaveManager::SaveDataBase& SaveManager::Data(SaveFileName file) {
    std::unique_ptr<SaveDataBase>& slot = saveDataBases_.at(static_cast<std::size_t>(file));
    if (!slot) {
        slot = std::make_unique<SaveDataBase>(folder_, GetJsonFileName(file));
    }
    return *slot;
}

const SaveManager::SaveDataBase* SaveManager::DataIfLoaded(SaveFileName file) const {
    return saveDataBases_.at(static_cast<std::size_t>(file)).get();
}

const std::string* SaveManager::Find(SaveFileName file, const std::string& key) const {
    CheckKey(key);
    const SaveDataBase* data = DataIfLoaded(file);
    return data ? data->saveDictionary.Find(key) : nullptr;
}

SaveManager& SaveManager::SetString(SaveFileName file, const std::string& key, const std::string& value) {
    CheckKey(key);
    Data(file).saveDictionary.Set(key, value);
    _saveFile = file;
    return *this;
}

SaveManager& SaveManager::SetInt(SaveFileName file, const std::string& key, int value) {
    return SetString(file, key, std::to_string(value));
}

SaveManager& SaveManager::SetFloat(SaveFileName file, const std::string& key, float value) {
    return SetString(file, key, SaveValueText::FloatToText(value));
}

SaveManager& SaveManager::SetBool(SaveFileName file, const std::string& key, bool value) {
    return SetString(file, key, SaveValueText::BoolToText(value));
}

std::string SaveManager::GetString(SaveFileName file, const std::string& key,
                                   const std::string& defaultValue) const {
    const std::string* text = Find(file, key);
    return text ? *text : defaultValue;
}

int SaveManager::GetInt(SaveFileName file, const std::string& key, int defaultValue) const {
    const std::string* text = Find(file, key);
    return text ? SaveValueText::TextToInt(*text) : defaultValue;
}

float SaveManager::GetFloat(SaveFileName file, const std::string& key, float defaultValue) const {
    const std::string* text = Find(file, key);
    return text ? SaveValueText::TextToFloat(*text) : defaultValue;
}

bool SaveManager::GetBool(SaveFileName file, const std::string& key, bool defaultValue) const {
    return SaveValueText::StoredBool(key, Find(file, key), defaultValue);
}

void SaveManager::Remove(SaveFileName file, const std::string& key) {
    CheckKey(key);
    Data(file).saveDictionary.Remove(key);
}

bool SaveManager::ContainsKey(SaveFileName file, const std::string& key) const {
    return Find(file, key) != nullptr;
}

std::vector<std::string> SaveManager::Keys(SaveFileName file) const {
    const SaveDataBase* data = DataIfLoaded(file);
    return data ? data->saveDictionary.Keys() : std::vector<std::string>{};
}

std::string SaveManager::NextTempName() {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, 99998);
    return DateTimeServer::GetDateTimeToStr(DateTimeServer::GetNowTime(), "", "_", "") + "_" +
           std::to_string(pick(random));
}

bool SaveManager::WriteFile(SaveFileName file) {
    // A fresh name per attempt: the random part may repeat within one second.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string temp = NextTempName();
        if (SaveFileWriter::Exists(folder_ + temp)) {
            continue;
        }
        return Data(file).Save(temp);
    }
    engine::Log::Error("save failed: no free temporary name in " + folder_);
    return false;
}

bool SaveManager::Save() {
    return Save(_saveFile);
}

bool SaveManager::Save(SaveFileName file) {
    if (_isServerBackUping) {
        engine::Log::Error("Save isServerBackUping");
        return false;
    }
    return WriteFile(file);
}

void SaveManager::RaiseKeyCreate(SaveFileName file) {
    SaveDictionary& map = Data(file).saveDictionary;
    const std::string* current = map.Find(kKeyCreate);
    map.Set(kKeyCreate, std::to_string((current ? SaveValueText::TextToInt(*current) : 0) + 1));
}

bool SaveManager::SaveAll(bool keyCreate) {
    bool all = true;
    for (int i = 0; i < kFileCount; ++i) {
        if (keyCreate) {
            RaiseKeyCreate(FileAt(i));
        }
        all = Save(FileAt(i)) && all;
    }
    return all;
}

bool SaveManager::SaveAllSync() {
    int written = 0;
    for (int i = 0; i < kFileCount; ++i) {
        RaiseKeyCreate(FileAt(i));
        if (WriteFile(FileAt(i))) {
            ++written;
        }
    }
    engine::Log::Info("SaveAllSync数" + std::to_string(written));
    return written == kFileCount;
}

void SaveManager::Clear(SaveFileName file) {
    Instance().Data(file).saveDictionary.Clear();
}

bool SaveManager::ClearAll() {
    for (int i = 0; i < kFileCount; ++i) {
        SaveDataBase& data = Data(FileAt(i));
        engine::Log::Info("Clearする" + data.fileName + " " + std::to_string(data.saveDictionary.Count()));
        data.saveDictionary.Clear();
        engine::Log::Info("Clearした" + data.fileName + " " + std::to_string(data.saveDictionary.Count()));
    }
    return true;
}

bool SaveManager::Reload() {
    LoadAll();
    for (int i = 0; i < kFileCount; ++i) {
        engine::Log::Info("reload" + GetString(FileAt(i), kKeyCreate, "0"));
    }
    return true;
}

void SaveManager::UnloadAll() {
    for (auto& data : saveDataBases_) {
        data.reset();
    }
}

void SaveManager::SetNullSavedatabase(SaveFileName file) {
    saveDataBases_.at(static_cast<std::size_t>(file)).reset();
}

bool SaveManager::BackUpAll(bool isDelete) {
    for (int i = 0; i < kFileCount; ++i) {
        const std::string full = GetJsonFileNameFullPath(FileAt(i));
        if (!SaveFileWriter::Exists(full)) {
            continue;
        }
        const std::string backup = full + ".inheritance.bk";
        std::error_code ec;
        fs::remove(backup, ec);
        fs::rename(full, backup, ec);
        if (ec) {
            engine::Log::Error("cannot back up " + full + ": " + ec.message());
        }
        if (isDelete && SaveFileWriter::Exists(full)) {
            fs::remove(full, ec);
            engine::Log::Info("元データ削除" + full);
        }
    }
    SaveFileWriter::SyncFolder(GetSecureDataPath());
    return true;
}

bool SaveManager::RestoreBackUpAll() {
    bool all = true;
    for (int i = 0; i < kFileCount; ++i) {
        const std::string full = GetJsonFileNameFullPath(FileAt(i));
        const std::string backup = full + ".inheritance.bk";
        if (!SaveFileWriter::Exists(backup)) {
            continue;
        }
        std::error_code ec;
        fs::rename(backup, full, ec);
        if (ec) {
            engine::Log::Error("cannot restore " + full + ": " + ec.message());
            all = false;
        }
    }
    SaveFileWriter::SyncFolder(GetSecureDataPath());
    Reload();
    return all;
}

bool SaveManager::Zip() {
    std::vector<std::string> paths;
    for (int i = 0; i < kFileCount; ++i) {
        const std::string full = GetJsonFileNameFullPath(FileAt(i));
        if (SaveFileWriter::Exists(full)) {
            paths.push_back(full);
        }
    }
    std::string error;
    if (!SaveZipArchive::Write(GetZipFileFullPath(), paths, error)) {
        engine::Log::Error("zip failed: " + error);
        return false;
    }
    return true;
}

bool SaveManager::Unzip() {
    const std::string archive = GetZipFileFullPath();
    if (!SaveFileWriter::Exists(archive)) {
        return true;
    }
    std::vector<std::string> allowed;
    for (int i = 0; i < kFileCount; ++i) {
        allowed.push_back(GetJsonFileName(FileAt(i)));
    }
    std::string error;
    if (!SaveZipArchive::Extract(archive, folder_, allowed, error)) {
        engine::Log::Error("unzip refused: " + error);
        return false;
    }
    if (!SaveFileWriter::Exists(GetJsonFileNameFullPath(SaveFileName::player)) ||
        !SaveFileWriter::Exists(GetJsonFileNameFullPath(SaveFileName::_dammy))) {
        engine::Log::Error("unzip: the archive lacks the player or the _dammy file");
        return false;
    }
    engine::Log::Info("あるUnzipおわり");
    std::error_code ec;
    fs::remove(archive, ec);
    return true;
}

} // namespace game
