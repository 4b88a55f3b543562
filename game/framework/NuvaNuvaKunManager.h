#pragma once

#include "engine/core/Singleton.h"

#include <nlohmann/json.hpp>

namespace game {

// The scenario and story configuration store: the built-in "infos/nuvanuva/"
// files, loaded once on the first frame after creation. Readers wait for
// IsLoadCompleted() before reading.
class NuvaNuvaKunManager : public engine::Singleton<NuvaNuvaKunManager> {
public:
    static constexpr const char* KEY_CHARACTER_NAME = "name";
    static constexpr const char* KEY_BACKGROUND_NAME = "bg";
    static constexpr const char* KEY_VOICE = "voice";
    static constexpr const char* KEY_BGM = "bgm";
    static constexpr const char* KEY_SE = "se";
    static constexpr int kCharacterCount = 12;

    bool IsLoadCompleted() const { return _isLoadCompleted; }
    // Scenario per character ("chara01" to "chara12"); null under a missing file.
    const nlohmann::ordered_json& GetStoryJson() const { return _nodeStorys; }
    // The five configuration tables under the KEY_* names.
    const nlohmann::ordered_json& GetSettingJson() const { return _nodeSettings; }
    const nlohmann::ordered_json& GetCharacterPatternJson() const { return _nodePattern; }

protected:
    void Start() override;

private:
    nlohmann::ordered_json _nodeStorys = nlohmann::ordered_json::object();
    nlohmann::ordered_json _nodeSettings = nlohmann::ordered_json::object();
    nlohmann::ordered_json _nodePattern;
    bool _isLoadCompleted = false;
};

} // namespace game
