#pragma once

#include "game/framework/AssetBundleRef.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class SpriteAtlas;
struct Sprite;
} // namespace engine

namespace game {

// Registry of opened asset bundles, keyed by the bundle's file name. A bundle
// is looked for in the cache folder, then among the packaged streaming assets
// ("StreamingAssets" in a content root), and stays open for the process.
class AssetBundleManager {
public:
    static engine::AssetBundle* getAssetBundle(const std::string& keyName);

    // The asset of that bare name (without folder and extension) from the bundle.
    static std::shared_ptr<engine::Sprite> GetSprite(const std::string& filename,
                                                     const std::string& assetBundleKey);
    static std::shared_ptr<engine::SpriteAtlas> GetSpriteAtlas(const std::string& spriteAtlasName,
                                                               const std::string& assetBundleKey);
    static std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& audioClipName,
                                                           const std::string& assetBundleKey);

private:
    static std::map<std::string, AssetBundleRef>& Registry();
};

} // namespace game
