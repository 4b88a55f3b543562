/*
 * Holds the save files as text maps in memory and moves them between disk, backups and the
 * transfer archive. The first Instance() call clears leftover temporary files, fetches legacy
 * files and then loads each file into a SaveDataBase. Getters read through Find and setters write
 * through SetString, both in memory only; a Save call brings a map to disk. _saveFile remembers
 * the last file set, and _isServerBackUping makes Save refuse and Reload use the install rules. In
 * a transfer, BackUpAll moves the live files away and RestoreBackUpAll brings them back.
 */
#include "game/framework/SaveManager.h"

#include "game/framework/DateTimeServer.h"
#include "game/framework/SaveFileFormat.h"
#include "game/framework/SaveValueText.h"
#include "game/framework/SaveZipArchive.h"

#include "engine/util/AppPaths.h"
#include "engine/util/AtomicFile.h"
#include "engine/util/Settings.h"

#include <chrono>
#include <filesystem>
#include <new>
#include <random>
#include <regex>
#include <stdexcept>

namespace game {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<SaveManager>& InstanceSlot() {
    static std::unique_ptr<SaveManager> instance;
    return instance;
}

// Kept outside the instance because the folder must be set before the first Instance() call, which
// does the move.
std::string& LegacyDirSlot() {
    static std::string dir;
    return dir;
}

// An empty key throws for reads as well as writes, instead of counting as absent.
void CheckKey(const std::string& key) {
    if (key.empty()) {
        throw std::invalid_argument("invalid key!!");
    }
}

// Valid for 0 to kFileCount - 1, where index and enum value agree.
SaveKey::SaveFileName FileAt(int index) {
    return static_cast<SaveKey::SaveFileName>(index);
}

std::string AsideStamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// symlink_status does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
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

SaveManager::SaveDataBase::SaveDataBase(std::string folder, std::string name, LoadMode mode)
    : path(std::move(folder)), fileName(std::move(name)) {
    Load(mode);
}

// Fills the map or leaves it empty. A missing file keeps readable_ true in both modes; only a file
// that exists and fails to load makes it false, and a successful fallback to the backup does not
// set it back.
void SaveManager::SaveDataBase::Load(LoadMode mode) {
    const std::string full = FullPath();
    saveDictionary.Clear();
    readable_ = true;
    if (!Exists(full)) {
        // A killed or failed move can leave only the previous version; it must
        // be loaded, or the next save would start over and then replace it.
        if (mode == LoadMode::Normal && LoadFromBackup("the file is missing")) {
            return;
        }
        engine::Log::Info(full + "が存在しません");
        return;
    }
    try {
        saveDictionary = SaveFileFormat::ReadFile(full);
    } catch (const SaveFileError& e) {
        Unreadable(e.what(), mode);
    } catch (const std::bad_alloc&) {
        // Running out of memory is handled like a damaged file, so loading goes on with the backup
        // or an empty map.
        Unreadable("not enough memory to read it", mode);
    } catch (const std::length_error&) {
        Unreadable("not enough memory to read it", mode);
    }
}

void SaveManager::SaveDataBase::Unreadable(const std::string& reason, LoadMode mode) {
    // An unreadable file must not stop the game: take the previous version,
    // or start this area empty, and keep the broken file for inspection.
    const std::string full = FullPath();
    saveDictionary.Clear();
    readable_ = false;
    engine::Log::Error("save file cannot be read: " + full + " (" + reason + ")");
    // Must come before LoadFromBackup, which writes to the same path and would replace the broken
    // file.
    SetAside();
    if (mode == LoadMode::Install) {
        return;
    }
    if (!LoadFromBackup(reason)) {
        engine::Log::Error("save file starts empty: " + full);
    }
}

// Returns true once the map holds the backup's content, even if writing it back to the live name
// fails; that failure is only logged.
bool SaveManager::SaveDataBase::LoadFromBackup(const std::string& reason) {
    const std::string full = FullPath();
    const std::string backup = full + ".bk";
    if (!Exists(backup)) {
        return false;
    }
    std::string backupText;
    try {
        // The raw text is kept so that the restored file gets exactly the bytes of the backup, not
        // a new serialization.
        backupText = SaveFileFormat::ReadAllText(backup);
        saveDictionary = SaveFileFormat::Parse(backupText);
    } catch (const std::exception& e) {
        // SaveFileError, or memory that ran out while reading.
        engine::Log::Error("backup cannot be read either: " + backup + " (" + e.what() + ")");
        saveDictionary.Clear();
        return false;
    }
    // Put the previous version back in place so that the next start finds it
    // even if nothing is saved before then; the backup itself stays.
    std::string error;
    const bool restored = engine::AtomicFile::Write(full, backupText, &error);
    engine::Log::Error("save file loaded from its backup: " + backup + " (" + reason + ")" +
                       (restored ? std::string() : ", restore failed: " + error));
    return true;
}

// Renames the file to a name with the current milliseconds, such as
// "x.json.unreadable.1234567890123", so files set aside at different times do not replace each
// other.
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

// The map is not changed by a failed write, so the caller can simply save again.
bool SaveManager::SaveDataBase::Save(const std::function<std::string()>& tempPath) {
    const std::string full = FullPath();
    std::string error;
    const bool ok = engine::AtomicFile::Write(full, SaveFileFormat::Serialize(saveDictionary),
                                              {full + ".bk", tempPath}, &error);
    if (!ok) {
        engine::Log::Error("save failed: " + full + ": " + error);
    }
    return ok;
}

// ---- SaveManager ----

SaveManager& SaveManager::Instance() {
    std::unique_ptr<SaveManager>& slot = InstanceSlot();
    if (!slot) {
        // make_unique cannot reach the private constructor, hence the plain new.
        slot.reset(new SaveManager());
        // The order matters: the clean-up assumes that nothing is being written yet, and the
        // legacy files must be in the folder before LoadAll looks for them.
        slot->RemoveStaleTempFiles();
        slot->MoveLegacyFiles();
        slot->LoadAll(LoadMode::Normal);
    }
    return *slot;
}

// Changes not yet saved are lost, and references obtained from Instance() are invalid afterwards.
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
    // "{0}" is filled in by GetJsonFileName. An identity of "A.B" gives the pattern "A.B.{0}.json"
    // and the archive "ArchiveA.B.zip".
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
    // weakly_canonical also accepts a path whose last parts do not exist yet, as on a first start.
    // On an error the path is used as it came.
    const fs::path canonical = fs::weakly_canonical(dir, ec);
    if (!ec) {
        dir = canonical.string();
    }
    // Callers add their own "/", so "/data/save/" becomes "/data/save". The size test keeps a lone
    // "/" intact.
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

std::string SaveManager::GetJsonFileName(SaveFileName file) const {
    std::string name = fileNamePattern_;
    // Replaces the three characters of "{0}": player turns "A.B.{0}.json" into "A.B.player.json".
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
    // If both paths are the same folder, the remove below would delete the very file that is to be
    // moved.
    if (fs::equivalent(legacy, GetSecureDataPath(), ec)) {
        return;
    }
    for (int i = 0; i < kFileCount; ++i) {
        const std::string name = GetJsonFileName(FileAt(i));
        const std::string from = legacy + "/" + name;
        // Files moved by an earlier start are no longer here, so a repeated run passes over them.
        if (!Exists(from)) {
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

// Drops the loaded maps together with any unsaved changes. The new ones are added in enum order,
// because Data and DataIfLoaded use the enum value as the vector index.
bool SaveManager::LoadAll(LoadMode mode) {
    saveDataBases_.clear();
    bool readable = true;
    for (int i = 0; i < kFileCount; ++i) {
        saveDataBases_.push_back(std::make_unique<SaveDataBase>(folder_, GetJsonFileName(FileAt(i)), mode));
        readable = saveDataBases_.back()->Readable() && readable;
    }
    return readable;
}

// Decides by name alone, and RemoveStaleTempFiles deletes what matches, so a pattern must not fit
// a live file, a ".bk" or an ".inheritance.bk".
bool SaveManager::IsTempFileName(const std::string& name) const {
    // The save's own temporary names (and the staged backup of one).
    static const std::regex kSaveTemp(R"([0-9]{5,8}_[0-9]{6}_[0-9]{1,5}(\.bk)?)");
    // Tested before the identity because NextTempName puts no identity in its names.
    // "12345678_123456_42" matches, as does the same name with ".bk", the staged backup.
    if (std::regex_match(name, kSaveTemp)) {
        return true;
    }
    // The writer's names next to a store file (installs, restores, the older
    // store), and what earlier builds left: ".tmpN", ".unzip", ".restore.N".
    static const std::regex kOlderTemp(R"(.*\.json(\.tmp[0-9]{1,5}|\.unzip|\.restore\.[0-9]+)(\.bk)?)");
    const std::string identity = FileIdentity() + ".";
    // Other names must start with this product's identity, so files that merely share the folder
    // are left alone.
    if (name.compare(0, identity.size(), identity) != 0) {
        return false;
    }
    const std::size_t json = name.find(".json");
    // json + 5 ends just after ".json": for "A.B.talk.json.tmp7" the position is 8, so the first
    // 13 characters, "A.B.talk.json", are passed as the live name.
    return (json != std::string::npos &&
            engine::AtomicFile::IsTempNameOf(name, std::string_view(name).substr(0, json + 5))) ||
           std::regex_match(name, kOlderTemp);
}

void SaveManager::RemoveStaleTempFiles() {
    // Only this process writes here and nothing is being written yet, so
    // every temporary file found is the leftover of a killed save.
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // Uses an error code of its own: in ec, one file that cannot be removed would end the
        // whole loop.
        if (it->is_regular_file(typeError) && IsTempFileName(name) && fs::remove(it->path(), typeError)) {
            ++removed;
        }
    }
    if (removed > 0) {
        engine::Log::Info("removed " + std::to_string(removed) + " temporary files of killed saves");
    }
}

// Loads the file again, in Normal mode, if UnloadAll or SetNullSavedatabase emptied its slot. A
// setter on an unloaded file therefore adds to the stored entries and does not start from an empty
// map.
SaveManager::SaveDataBase& SaveManager::Data(SaveFileName file) {
    std::unique_ptr<SaveDataBase>& slot = saveDataBases_.at(static_cast<std::size_t>(file));
    if (!slot) {
        slot = std::make_unique<SaveDataBase>(folder_, GetJsonFileName(file));
    }
    return *slot;
}

// The const counterpart of Data loads nothing: after an unload, getters return their defaults
// until a call through Data brings the file back.
const SaveManager::SaveDataBase* SaveManager::DataIfLoaded(SaveFileName file) const {
    return saveDataBases_.at(static_cast<std::size_t>(file)).get();
}

// Null means either an absent key or an unloaded file; the callers do not tell them apart.
const std::string* SaveManager::Find(SaveFileName file, const std::string& key) const {
    CheckKey(key);
    const SaveDataBase* data = DataIfLoaded(file);
    return data ? data->saveDictionary.Find(key) : nullptr;
}

// The other setters convert to text and end here, so this is where _saveFile is updated for the
// Save() without argument.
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
    // The default covers only an absent key; stored text goes through the conversion whatever it
    // holds.
    return text ? SaveValueText::TextToInt(*text) : defaultValue;
}

float SaveManager::GetFloat(SaveFileName file, const std::string& key, float defaultValue) const {
    const std::string* text = Find(file, key);
    return text ? SaveValueText::TextToFloat(*text) : defaultValue;
}

bool SaveManager::GetBool(SaveFileName file, const std::string& key, bool defaultValue) const {
    return SaveValueText::StoredBool(key, Find(file, key), defaultValue);
}

// Leaves _saveFile alone, so a following Save should name the file.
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
    // At most five digits, as the pattern in IsTempFileName expects. If the name's form changes
    // here, that pattern must change too, or leftovers stay in the folder.
    std::uniform_int_distribution<int> pick(0, 99998);
    return DateTimeServer::GetDateTimeToStr(DateTimeServer::GetNowTime(), "", "_", "") + "_" +
           std::to_string(pick(random));
}

bool SaveManager::WriteFile(SaveFileName file) {
    // Passes a function and not a finished name, so the writer can ask for another when one is
    // taken. The transfer flag is not tested here; that is left to Save.
    return Data(file).Save([this] { return folder_ + NextTempName(); });
}

bool SaveManager::Save() {
    // Writes one file only: after SetInt on player and then on talk, just talk is saved.
    return Save(_saveFile);
}

bool SaveManager::Save(SaveFileName file) {
    if (_isServerBackUping) {
        engine::Log::Error("Save isServerBackUping");
        return false;
    }
    return WriteFile(file);
}

// Counts up the entry in memory: "7" becomes "8", and a missing entry counts as 0 and becomes "1".
// It sets the map directly, so _saveFile does not change.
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
        // Save stands left of && so that the remaining files are still written after one has
        // failed.
        all = Save(FileAt(i)) && all;
    }
    return all;
}

// Goes through WriteFile and not Save, so it also writes while _isServerBackUping is set.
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

// Empties only the map; the file on disk keeps its content until the next save.
void SaveManager::Clear(SaveFileName file) {
    Instance().Data(file).saveDictionary.Clear();
}

// The keyCreate counters are cleared with the rest, so the next raise starts at "1" again.
bool SaveManager::ClearAll() {
    for (int i = 0; i < kFileCount; ++i) {
        SaveDataBase& data = Data(FileAt(i));
        engine::Log::Info("Clearする" + data.fileName + " " + std::to_string(data.saveDictionary.Count()));
        data.saveDictionary.Clear();
        engine::Log::Info("Clearした" + data.fileName + " " + std::to_string(data.saveDictionary.Count()));
    }
    return true;
}

// Unsaved changes are lost. Outside a transfer the result is true even if a file was unreadable,
// since that file then continues from its backup or empty.
bool SaveManager::Reload() {
    if (_isServerBackUping) {
        // The receive of a transfer reloads the files it has just installed.
        return ReloadInstalled();
    }
    LoadAll(LoadMode::Normal);
    for (int i = 0; i < kFileCount; ++i) {
        engine::Log::Info("reload" + GetString(FileAt(i), kKeyCreate, "0"));
    }
    return true;
}

bool SaveManager::ReloadInstalled() {
    const bool readable = LoadAll(LoadMode::Install);
    for (int i = 0; i < kFileCount; ++i) {
        engine::Log::Info("reload" + GetString(FileAt(i), kKeyCreate, "0"));
    }
    if (!readable) {
        engine::Log::Error("reload: a received save file cannot be read");
    }
    return readable;
}

// The slots stay in the vector as null, because the index lookups need all of them; Data fills
// them again on demand.
void SaveManager::UnloadAll() {
    for (auto& data : saveDataBases_) {
        data.reset();
    }
}

void SaveManager::SetNullSavedatabase(SaveFileName file) {
    saveDataBases_.at(static_cast<std::size_t>(file)).reset();
}

// Moves files only. The maps stay in memory, so saving one after this call creates a live file
// again.
bool SaveManager::BackUpAll(bool isDelete) {
    // Transfer backups of an earlier transfer go first, also of files that do
    // not exist now: a restore after this call must find only this call's.
    for (int i = 0; i < kFileCount; ++i) {
        const std::string backup = GetJsonFileNameFullPath(FileAt(i)) + ".inheritance.bk";
        std::error_code ec;
        // remove reports no error for a file that is absent, so only a real failure stops here, at
        // a point where no live file has been moved yet.
        fs::remove(backup, ec);
        if (ec || Exists(backup)) {
            engine::Log::Error("cannot back up: " + backup + " cannot be removed" +
                               (ec ? ": " + ec.message() : std::string()));
            return false;
        }
    }
    std::vector<std::string> moved;
    bool ok = true;
    for (int i = 0; i < kFileCount && ok; ++i) {
        const std::string full = GetJsonFileNameFullPath(FileAt(i));
        if (!Exists(full)) {
            continue;
        }
        const std::string backup = full + ".inheritance.bk";
        std::error_code ec;
        fs::rename(full, backup, ec);
        if (ec) {
            engine::Log::Error("cannot back up " + full + ": " + ec.message());
            ok = false;
            break;
        }
        // Recorded only after a successful rename, so the way back below touches just the files
        // that this call moved.
        moved.push_back(full);
        if (isDelete && Exists(full)) {
            // Only when the backup is the same file under a second name.
            fs::remove(full, ec);
            engine::Log::Info("元データ削除" + full);
        }
    }
    if (!ok) {
        // Leave the store as it was: the files moved so far go back.
        for (const std::string& full : moved) {
            std::error_code ec;
            fs::rename(full + ".inheritance.bk", full, ec);
            if (ec) {
                engine::Log::Error("cannot move back " + full + ": " + ec.message());
            }
        }
    }
    // Flushes the folder so that the renames, or their reversal, survive a power cut.
    engine::AtomicFile::SyncFolder(GetSecureDataPath());
    return ok;
}

bool SaveManager::RestoreBackUpAll() {
    bool all = true;
    for (int i = 0; i < kFileCount; ++i) {
        const std::string full = GetJsonFileNameFullPath(FileAt(i));
        const std::string backup = full + ".inheritance.bk";
        if (!Exists(backup)) {
            continue;
        }
        std::error_code ec;
        // The rename also replaces a received file under the live name, so nothing has to be
        // deleted first. After a failure the loop still tries the other files.
        fs::rename(backup, full, ec);
        if (ec) {
            engine::Log::Error("cannot restore " + full + ": " + ec.message());
            all = false;
        }
    }
    engine::AtomicFile::SyncFolder(GetSecureDataPath());
    // This device's own files again, with their ".bk" as the fallback.
    LoadAll(LoadMode::Normal);
    return all;
}

// Packs the files on disk, not the maps, so changes must be saved first to be included. Files that
// do not exist are left out.
bool SaveManager::Zip() {
    std::vector<std::string> paths;
    for (int i = 0; i < kFileCount; ++i) {
        const std::string full = GetJsonFileNameFullPath(FileAt(i));
        if (Exists(full)) {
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

// Brings the received files to disk only; the maps keep their old content until a reload follows.
bool SaveManager::Unzip() {
    const std::string archive = GetZipFileFullPath();
    // No archive counts as success with nothing to do, which is also the outcome of a second call
    // after a successful one.
    if (!Exists(archive)) {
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
    // Only these two are required after extraction. Another file that is missing makes an install
    // reload start that map empty.
    if (!Exists(GetJsonFileNameFullPath(SaveFileName::player)) ||
        !Exists(GetJsonFileNameFullPath(SaveFileName::_dammy))) {
        engine::Log::Error("unzip: the archive lacks the player or the _dammy file");
        return false;
    }
    engine::Log::Info("あるUnzipおわり");
    std::error_code ec;
    // Removed only at the very end, so an archive that was refused stays in the folder.
    fs::remove(archive, ec);
    return true;
}

} // namespace game
