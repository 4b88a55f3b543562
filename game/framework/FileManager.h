#pragma once

#include "engine/core/Singleton.h"
#include "engine/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class SpriteAtlas;
struct Sprite;
} // namespace engine

namespace game {

// Finds pictures, atlases and sounds by name: built-in resources first, then
// loose downloaded files, then the asset bundle that the built-in index
// "infos/FileInfos" names. Loose pictures are decoded once and kept.
class FileManager : public engine::Singleton<FileManager> {
public:
    // Callers pass pivot (0.5, 0.5).
    std::shared_ptr<engine::Sprite> GetSpriteFromFile(const std::string& path, float pivotX, float pivotY);
    // A resource path such as "SpriteAtlas/" + atlas name.
    std::shared_ptr<engine::SpriteAtlas> GetSpriteAtlas(const std::string& spriteAtlasPath);
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& filename);
    // Decodes one loose image file (once per name without extension).
    std::shared_ptr<engine::Sprite> GetSpriteFromLocalFile(const std::string& path, float x, float y);

    // The newer of the downloaded "AppJSON/<name>.json" in the cache folder
    // and the built-in "infos/nuvanuva/<name>"; "" when there is neither.
    static std::string GetLatestNuvanuvaJsonFile(const std::string& jsonName);

    engine::Vector2 pivot{0.5f, 0.5f};

protected:
    void Awake() override;

private:
    // The bundle key of a section's entry for name ("" when none).
    std::string BundleKey(const nlohmann::json& section, const std::string& name) const;

    nlohmann::json _spriteAtlasInfos = nlohmann::json::object();
    nlohmann::json _spriteInfos = nlohmann::json::object();
    nlohmann::json _soundsInfos = nlohmann::json::object();
    nlohmann::json _allInfos = nlohmann::json::object();
    std::map<std::string, std::shared_ptr<engine::Sprite>> _dictLoadSprites;
    // Built-in sounds, decoded once per resource path.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> _dictLoadClips;
};

} // namespace game
