/*
 * Opens asset bundles on demand and decodes sprites, atlases and audio clips out of them. Each
 * getter asks getAssetBundle for the bundle, resolves a bare asset name to an entry path, reads
 * its content and hands that to the matching engine type. Opened bundles are shared through the
 * registry, so after a success the file search is not repeated for that key. Decoded assets are
 * not kept here, so each call decodes again. A missing bundle, a missing entry or undecodable
 * content gives null.
 */
#include "game/framework/AssetBundleManager.h"

#include "game/framework/CacheFileManager.h"

#include "engine/assets/ResourcesPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/util/AppPaths.h"
#include "engine/util/JsonText.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace game {
namespace fs = std::filesystem;

namespace {

using engine::ResourcesPath;

// The bundle entry whose bare name (no folder, no extension) is name.
std::string FindEntry(const engine::AssetBundle& bundle, const std::string& name,
                      const std::vector<std::string>& extensions) {
    // Extensions form the outer loop, so their order is the priority: with icon.jpg listed before
    // icon.png, a sprite lookup still returns icon.png. Folders are ignored, so of two entries
    // with the same name and extension the first listed wins.
    for (const std::string& ext : extensions) {
        for (const std::string& entry : bundle.Entries()) {
            if (ResourcesPath::Extension(entry) == ext &&
                ResourcesPath::FileName(ResourcesPath::StripExtension(entry)) == name) {
                return entry;
            }
        }
    }
    return "";
}

// The cache folder is tried first, so a file there takes the place of a packaged one of the same
// name. The error_code overload makes a path that cannot be queried count as not found instead of
// throwing.
std::optional<std::string> FindBundleFile(const std::string& keyName) {
    std::error_code ec;
    const fs::path cached = fs::path(CacheFileManager::GetCacheFilePath()) / keyName;
    if (fs::is_regular_file(cached, ec)) {
        return cached.string();
    }
    engine::Log::Info("ビルド内のABファイル軍");
    for (const std::string& root : engine::AppPaths::ContentDirs()) {
        const fs::path packaged = fs::path(root) / "StreamingAssets" / keyName;
        if (fs::is_regular_file(packaged, ec)) {
            return packaged.string();
        }
    }
    return std::nullopt;
}

} // namespace

// Created on first use, which avoids depending on the order of static initialisation across source
// files.
std::map<std::string, AssetBundleRef>& AssetBundleManager::Registry() {
    static std::map<std::string, AssetBundleRef> registry;
    return registry;
}

engine::AssetBundle* AssetBundleManager::getAssetBundle(const std::string& keyName) {
    if (auto it = Registry().find(keyName); it != Registry().end()) {
        engine::Log::Info("=============AssetBundle読み込み済み アプリ内 " + keyName);
        return it->second.assetBundle.get();
    }
    engine::Log::Info("-------------AssetBundle初回読み込み" + keyName);
    // Checked before the key is joined to a folder, since a key with path parts could lead outside
    // it.
    if (!CacheFileManager::IsSafeFileName(keyName)) {
        engine::Log::Error("asset bundle key is not a bare file name: " + keyName);
        return nullptr;
    }
    const std::optional<std::string> file = FindBundleFile(keyName);
    // Failures are not registered, so a later call searches again and can find a file that has
    // arrived since.
    if (!file) {
        engine::Log::Warning("どこにもAssetBundleがない " + keyName);
        return nullptr;
    }
    engine::Log::Info("新規読み込み:" + *file);
    std::string error;
    std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::Open(*file, &error);
    if (!bundle) {
        engine::Log::Error(error);
        return nullptr;
    }
    // Taken before the move, which leaves bundle empty. The registry keeps the bundle alive;
    // callers get a non-owning pointer.
    engine::AssetBundle* opened = bundle.get();
    Registry()[keyName] = AssetBundleRef{std::move(bundle), keyName};
    return opened;
}

std::shared_ptr<engine::Sprite> AssetBundleManager::GetSprite(const std::string& filename,
                                                              const std::string& assetBundleKey) {
    engine::AssetBundle* bundle = getAssetBundle(assetBundleKey);
    if (!bundle) {
        return nullptr;
    }
    const std::string entry = FindEntry(*bundle, filename, {".png", ".jpg", ".jpeg"});
    const std::optional<std::string> bytes = entry.empty() ? std::nullopt : bundle->ReadEntry(entry);
    if (!bytes) {
        return nullptr;
    }
    std::string error;
    auto texture = engine::Texture::FromEncoded(*bytes, &error);
    if (!texture) {
        engine::Log::Error("cannot decode " + entry + " of asset bundle " + assetBundleKey + ": " + error);
        return nullptr;
    }
    return engine::Sprite::FromTexture(texture, filename);
}

std::shared_ptr<engine::SpriteAtlas> AssetBundleManager::GetSpriteAtlas(const std::string& spriteAtlasName,
                                                                        const std::string& assetBundleKey) {
    engine::Log::Info("GetSpriteAtlas==============" + spriteAtlasName + " AB" + assetBundleKey);
    if (assetBundleKey.empty()) {
        return nullptr;
    }
    engine::AssetBundle* bundle = getAssetBundle(assetBundleKey);
    if (!bundle) {
        return nullptr;
    }
    const std::string entry = FindEntry(*bundle, spriteAtlasName, {".json"});
    const std::optional<std::string> text = entry.empty() ? std::nullopt : bundle->ReadEntry(entry);
    if (!text) {
        return nullptr;
    }
    const auto parsed = engine::JsonText::Parse(*text);
    // The type check has to come before get<std::string>, which throws on any other JSON type.
    if (!parsed || !parsed.value.is_object() || !parsed.value.contains("sheet") ||
        !parsed.value["sheet"].is_string()) {
        engine::Log::Error("malformed sprite atlas " + entry + " in asset bundle " + assetBundleKey);
        return nullptr;
    }
    const std::string parent = ResourcesPath::Parent(entry);
    // The sheet path is relative to the atlas's folder: ui/icons.json naming icons.png gives
    // ui/icons.png, and an atlas at the root gets no leading slash.
    const std::string sheetEntry =
        (parent.empty() ? "" : parent + "/") + parsed.value["sheet"].get<std::string>();
    // A path that fails the check is treated like a missing sheet: both leave sheet null and end
    // in the error below.
    const std::optional<std::string> sheetBytes =
        ResourcesPath::IsSafe(sheetEntry) ? bundle->ReadEntry(sheetEntry) : std::nullopt;
    std::string error;
    auto sheet = sheetBytes ? engine::Texture::FromEncoded(*sheetBytes, &error) : nullptr;
    if (!sheet) {
        engine::Log::Error("cannot load the sheet of sprite atlas " + entry + " in asset bundle " +
                           assetBundleKey);
        return nullptr;
    }
    auto atlas = engine::SpriteAtlas::FromJson(spriteAtlasName, parsed.value, sheet, &error);
    if (!atlas) {
        engine::Log::Error("malformed sprite atlas " + entry + " in asset bundle " + assetBundleKey + ": " +
                           error);
    }
    return atlas;
}

std::shared_ptr<engine::AudioClip> AssetBundleManager::GetAudioClip(const std::string& audioClipName,
                                                                    const std::string& assetBundleKey) {
    engine::AssetBundle* bundle = getAssetBundle(assetBundleKey);
    if (!bundle) {
        return nullptr;
    }
    // When one name exists in several formats, .wav wins over .ogg and .ogg over .mp3.
    const std::string entry = FindEntry(*bundle, audioClipName, {".wav", ".ogg", ".mp3"});
    const std::optional<std::string> bytes = entry.empty() ? std::nullopt : bundle->ReadEntry(entry);
    if (!bytes) {
        return nullptr;
    }
    std::string error;
    auto clip = engine::AudioClip::FromBytes(*bytes, audioClipName, &error);
    if (!clip) {
        engine::Log::Error(error);
    }
    return clip;
}

} // namespace game
