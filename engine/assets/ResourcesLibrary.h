#pragma once

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Content found by its path without extension ("Atlas/Common",
// "Sounds/SE/se_tap"). Sources are searched in this order:
//   1. built-in: each content root (AppPaths::ContentDirs, in order);
//   2. loose files in the cache folder (AppPaths::CacheDir);
//   3. the loaded asset bundles, oldest first.
// Loaded textures, atlases and clips are shared while anyone holds them.
// The game uses the process-wide one through Resources; tests make their own.
class ResourcesLibrary {
public:
    enum class Kind { Any, Text, Texture, Audio };
    enum class Origin { BuiltIn, Cache, Bundle };

    // Where a path was found: a file on disk, or an entry of a bundle.
    struct Location {
        Origin origin = Origin::BuiltIn;
        std::string file;   // the file, or the bundle's archive
        std::string entry;  // the bundle entry (bundles only)
        std::string bundle; // the bundle's name (bundles only)
    };

    ResourcesLibrary() = default;
    ResourcesLibrary(const ResourcesLibrary&) = delete;
    ResourcesLibrary& operator=(const ResourcesLibrary&) = delete;

    // Fixed folders instead of AppPaths (tests, tools).
    void SetContentDirs(std::vector<std::string> dirs);
    void SetCacheDir(std::string dir);
    std::vector<std::string> ContentDirs() const;
    std::string CacheDir() const;

    // Opens a bundle archive by its file name in the cache folder, else in
    // a content root (bundles packed with the app). False and *error for a
    // missing or broken bundle. Opening an open one again is a no-op.
    bool LoadBundle(const std::string& fileName, std::string* error = nullptr);
    // Bundles are named by their manifest's name or their file name (key).
    bool UnloadBundle(const std::string& bundleName);
    void UnloadAllBundles();
    bool HasBundle(const std::string& bundleName) const;
    const AssetBundle* Bundle(const std::string& bundleName) const;
    std::vector<std::string> BundleNames() const;

    // One bundle only (opened on demand), by asset path or bare name, as the
    // content index says which bundle holds an asset.
    std::optional<std::string> LoadBytesFromBundle(const std::string& bundle, const std::string& name,
                                                   Kind kind = Kind::Any);
    std::shared_ptr<Sprite> LoadSpriteFromBundle(const std::string& bundle, const std::string& name);
    std::shared_ptr<SpriteAtlas> LoadAtlasFromBundle(const std::string& bundle, const std::string& name);
    std::shared_ptr<AudioClip> LoadAudioClipFromBundle(const std::string& bundle, const std::string& name);

    std::optional<Location> Find(const std::string& path, Kind kind = Kind::Any) const;
    bool Exists(const std::string& path, Kind kind = Kind::Any) const { return Find(path, kind).has_value(); }

    std::optional<std::string> LoadBytes(const std::string& path, Kind kind = Kind::Any) const;
    std::optional<std::string> LoadText(const std::string& path) const;
    // Nothing (and an error logged naming the path) when missing or bad.
    std::optional<nlohmann::json> LoadJson(const std::string& path) const;
    std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // An atlas: <path>.json plus the sheet it names (or <path>.png) from
    // the same source.
    std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& path);
    // A whole texture as a sprite, else "<atlas path>/<sprite name>".
    std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    std::shared_ptr<Sprite> LoadSprite(const std::string& atlasPath, const std::string& spriteName);
    std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);

    // Forgets the shared loaded objects (they live on while held).
    void ClearCache();

    static const std::vector<std::string>& Extensions(Kind kind);

private:
    std::optional<std::string> ReadLocation(const Location& location) const;
    std::optional<Location> FindOnDisk(const std::string& root, const std::string& path, Kind kind,
                                       Origin origin) const;
    std::optional<Location> Sibling(const Location& of, const std::string& path, Kind kind) const;
    std::optional<Location> InBundle(const std::string& bundle, const std::string& name, Kind kind);
    std::shared_ptr<Texture> TextureAt(const Location& location, const std::string& key);
    std::shared_ptr<SpriteAtlas> AtlasAt(const Location& location, const std::string& name,
                                         const std::string& key);
    std::shared_ptr<AudioClip> ClipAt(const Location& location, const std::string& name,
                                      const std::string& key);

    std::optional<std::vector<std::string>> contentDirs_;
    std::optional<std::string> cacheDir_;
    std::vector<std::unique_ptr<AssetBundle>> bundles_;
    std::map<std::string, std::weak_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases_; // kept: few and small
    std::map<std::string, std::weak_ptr<AudioClip>> clips_;
    std::map<std::string, std::weak_ptr<Sprite>> sprites_;
};

} // namespace engine
