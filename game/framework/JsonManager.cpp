/*
 * Parses built-in JSON resources on demand and keeps the trees in a map by file name. Load
 * consults the map, then reads, parses and stores; LoadOrEmpty turns its null into an empty
 * object. Failures are not stored, so a later call tries again.
 */
#include "game/framework/JsonManager.h"

#include "game/framework/BuiltInText.h"

#include "engine/util/JsonText.h"
#include "engine/util/Log.h"

namespace game {

JsonManager& JsonManager::Instance() {
    static JsonManager instance;
    return instance;
}

JsonManager::Tree JsonManager::Load(const std::string& fileName, bool reload) {
    JsonManager& self = Instance();
    if (!reload) {
        auto it = self.jsonDic_.find(fileName);
        if (it != self.jsonDic_.end()) {
            return it->second;
        }
    }
    // The map key is the bare file name; the root is added just for reading.
    const std::string resource = std::string(JsonDirRoot) + fileName;
    const std::optional<std::string> text = BuiltInText::Load(resource);
    if (!text) {
        engine::Log::Warning("master data not found: " + resource);
        return nullptr;
    }
    engine::JsonResult<nlohmann::ordered_json> parsed = engine::JsonText::ParseOrdered(*text);
    if (!parsed) {
        engine::Log::Error("master data is not JSON: " + resource + " (" + parsed.error + ")");
        return nullptr;
    }
    Tree tree = std::make_shared<const nlohmann::ordered_json>(std::move(parsed.value));
    // Reached after a good parse, so a failed reload leaves the earlier tree cached although the
    // caller gets null.
    self.jsonDic_[fileName] = tree;
    return tree;
}

JsonManager::Tree JsonManager::LoadOrEmpty(const std::string& fileName) {
    Tree tree = Load(fileName);
    if (!tree) {
        engine::Log::Error("master data \"" + fileName + "\" is missing or unreadable; read as empty");
        return std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::object());
    }
    return tree;
}

void JsonManager::UnLoad(const std::string& fileName) {
    // Callers still holding the tree keep it alive through their shared pointer.
    Instance().jsonDic_.erase(fileName);
}

} // namespace game
