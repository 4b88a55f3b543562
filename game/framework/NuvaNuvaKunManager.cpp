/*
 * Reads the story files and configuration tables through JsonManager and keeps its own copies.
 * Start fills the story node by character key, the settings node by KEY_* name and the pattern
 * node on its own, then raises the completion flag.
 */
#include "game/framework/NuvaNuvaKunManager.h"

#include "game/framework/JsonManager.h"

#include "engine/util/Log.h"

#include <cstdio>
#include <string>

namespace game {

namespace {

// The file's tree; null when it is missing or not of the expected shape
// (JsonManager has logged a missing or unparsable file).
nlohmann::ordered_json LoadNode(const std::string& name, bool mustBeObject) {
    const JsonManager::Tree tree = JsonManager::Load("nuvanuva/" + name);
    if (!tree) {
        return nullptr;
    }
    if (mustBeObject && !tree->is_object()) {
        engine::Log::Error("infos/nuvanuva/" + name + " is not a JSON object; left empty");
        return nullptr;
    }
    // Copies the shared tree, so unloading it from the cache does not affect this store.
    return *tree;
}

} // namespace

void NuvaNuvaKunManager::Start() {
    _nodeStorys = nlohmann::ordered_json::object();
    _nodeSettings = nlohmann::ordered_json::object();
    std::string keys;
    for (int i = 1; i <= kCharacterCount; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "chara%02d", i);
        // Any JSON shape is accepted here. A failed load still takes its key with a null value, so
        // readers must check for null.
        _nodeStorys[key] = LoadNode(key, false);
        keys += (keys.empty() ? "" : ",") + std::string(key);
    }
    engine::Log::Info("シナリオjson総ロード数:" + std::to_string(_nodeStorys.size()) + " " + keys);

    _nodeSettings[KEY_CHARACTER_NAME] = LoadNode("conf_display_name", true);
    _nodeSettings[KEY_BACKGROUND_NAME] = LoadNode("conf_bg_img", true);
    _nodeSettings[KEY_VOICE] = LoadNode("conf_voice", true);
    _nodeSettings[KEY_BGM] = LoadNode("conf_bgm", true);
    _nodeSettings[KEY_SE] = LoadNode("conf_se", true);
    _nodePattern = LoadNode("conf_character", true);
    // Set last, and also when some files failed: it means loading has been tried, not that each
    // node has data.
    _isLoadCompleted = true;
}

} // namespace game
