#include "game/framework/SaveData.h"

#include "game/framework/SaveManager.h"
#include "game/framework/SaveValueText.h"

#include <random>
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

// Stores the text and writes the file when the value changed.
void Put(const std::string& key, const std::string& text) {
    CheckKey(key);
    SaveDictionary& map = Store().saveDictionary;
    const std::string* current = map.Find(key);
    if (current && *current == text) {
        return;
    }
    map.Set(key, text);
    SaveData::Save();
}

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
}

bool SaveData::Save() {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, 99998);
    return Store().Save(FileName() + ".tmp" + std::to_string(pick(random)));
}

void SaveData::SetInt(const std::string& key, int value) {
    Put(key, std::to_string(value));
}
void SaveData::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}
void SaveData::SetBool(const std::string& key, bool value) {
    Put(key, SaveValueText::BoolToText(value));
}
void SaveData::SetFloat(const std::string& key, float value) {
    Put(key, SaveValueText::FloatToText(value));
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
    return SaveValueText::StoredBool(key, Get(key), defaultValue);
}

float SaveData::GetFloat(const std::string& key, float defaultValue) {
    const std::string* text = Get(key);
    return text ? SaveValueText::TextToFloat(*text) : defaultValue;
}

void SaveData::Remove(const std::string& key) {
    CheckKey(key);
    if (Store().saveDictionary.Contains(key)) {
        Store().saveDictionary.Remove(key);
        Save();
    }
}

bool SaveData::ContainsKey(const std::string& key) {
    return Get(key) != nullptr;
}

std::vector<std::string> SaveData::Keys() {
    return Store().saveDictionary.Keys();
}

void SaveData::Clear() {
    if (Store().saveDictionary.Count() > 0) {
        Store().saveDictionary.Clear();
        Save();
    }
}

} // namespace game
