/*
 * Keeps typed values as text in one dictionary that is backed by a file. The store is created on
 * first use and shared by all calls; setters turn their value into text and pass through Put,
 * which writes the file only when needed, while getters go through Get and convert back. A flag
 * beside the store records a failed write, so that the next set tries again.
 */
#include "game/framework/SaveData.h"

#include "game/framework/SaveManager.h"
#include "game/framework/SaveValueText.h"

#include <stdexcept>

namespace game {
namespace {

std::unique_ptr<SaveManager::SaveDataBase>& Slot() {
    static std::unique_ptr<SaveManager::SaveDataBase> store;
    return store;
}

std::string FileName() {
    return SaveManager::FileIdentity() + ".savedata.json";
}

// The folder and name given here must form the same path as FilePath.
SaveManager::SaveDataBase& Store() {
    auto& slot = Slot();
    if (!slot) {
        slot =
            std::make_unique<SaveManager::SaveDataBase>(SaveManager::GetSecureDataPath() + "/", FileName());
    }
    return *slot;
}

void CheckKey(const std::string& key) {
    if (key.empty()) {
        throw std::invalid_argument("invalid key!!");
    }
}

// Set while memory holds a change that the last write failed to store.
bool& Unsaved() {
    static bool unsaved = false;
    return unsaved;
}

// Stores the text and writes the file when the value changed (or an
// earlier change is still unwritten).
bool Put(const std::string& key, const std::string& text) {
    CheckKey(key);
    SaveDictionary& map = Store().saveDictionary;
    const std::string* current = map.Find(key);
    // After a failed write memory already holds the new text, so equality alone would skip the
    // retry: setting 5 again after 5 could not be written must still write.
    if (current && *current == text && !Unsaved()) {
        return true;
    }
    map.Set(key, text);
    return SaveData::Save();
}

// The pointer leads into the dictionary and is null for an absent key. Use it before the next
// change, which may move or erase the entry.
const std::string* Get(const std::string& key) {
    CheckKey(key);
    return Store().saveDictionary.Find(key);
}

} // namespace

std::string SaveData::FilePath() {
    return SaveManager::GetSecureDataPath() + "/" + FileName();
}

void SaveData::Unload() {
    Slot().reset();
    // Cleared with the store, since the flag describes the dropped copy; changes not yet written
    // are lost.
    Unsaved() = false;
}

bool SaveData::Save() {
    Unsaved() = !Store().Save();
    return !Unsaved();
}

bool SaveData::SetInt(const std::string& key, int value) {
    return Put(key, std::to_string(value));
}
bool SaveData::SetString(const std::string& key, const std::string& value) {
    return Put(key, value);
}
bool SaveData::SetBool(const std::string& key, bool value) {
    return Put(key, SaveValueText::BoolToText(value));
}
bool SaveData::SetFloat(const std::string& key, float value) {
    return Put(key, SaveValueText::FloatToText(value));
}

int SaveData::GetInt(const std::string& key, int defaultValue) {
    const std::string* text = Get(key);
    return text ? SaveValueText::TextToInt(*text) : defaultValue;
}

std::string SaveData::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* text = Get(key);
    return text ? *text : defaultValue;
}

bool SaveData::GetBool(const std::string& key, bool defaultValue) {
    // The lookup result is passed on even when null, so StoredBool also covers the absent key.
    return SaveValueText::StoredBool(key, Get(key), defaultValue);
}

float SaveData::GetFloat(const std::string& key, float defaultValue) {
    const std::string* text = Get(key);
    return text ? SaveValueText::TextToFloat(*text) : defaultValue;
}

bool SaveData::Remove(const std::string& key) {
    CheckKey(key);
    // An absent key counts as success and causes no write.
    if (!Store().saveDictionary.Contains(key)) {
        return true;
    }
    Store().saveDictionary.Remove(key);
    return Save();
}

bool SaveData::ContainsKey(const std::string& key) {
    return Get(key) != nullptr;
}

std::vector<std::string> SaveData::Keys() {
    return Store().saveDictionary.Keys();
}

bool SaveData::Clear() {
    if (Store().saveDictionary.Count() == 0) {
        return true;
    }
    Store().saveDictionary.Clear();
    return Save();
}

} // namespace game
