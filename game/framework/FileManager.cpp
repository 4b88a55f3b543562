/*
 * Finds sprites, atlases and sounds by trying sources in a fixed order: built-in resources, then
 * loose files (sprites only), then an asset bundle. Awake reads the index sections that supply the
 * bundle keys; until it has run, or when the index cannot be used, the sections are empty objects
 * and no bundle is searched. Loose sprites and built-in sounds are kept in maps after decoding,
 * while bundle results are handed on without being stored here. The JSON lookup stands apart: it
 * uses no instance state and chooses between two files by their write times.
 */
#include "game/framework/FileManager.h"

#include "game/framework/AssetBundleManager.h"
#include "game/framework/CacheFileManager.h"
#include "game/framework/JsonManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/ResourcesPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/util/AppPaths.h"
#include "engine/util/FileBytes.h"
#include "engine/util/Log.h"

#include <filesystem>
#include <optional>

namespace game {
namespace fs = std::filesystem;

namespace {

using engine::ResourcesPath;

const std::vector<std::string> kSoundExtensions = {".wav", ".ogg", ".mp3"};

bool IsFile(const fs::path& file) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path count as no file instead of
    // throwing.
    return fs::is_regular_file(file, ec);
}

// A loose file packed with the app: the top of a content root.
std::optional<fs::path> FindInAppData(const std::string& name) {
    for (const std::string& root : engine::AppPaths::ContentDirs()) {
        const fs::path candidate = fs::path(root) / name;
        if (IsFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// A section that is absent or not an object becomes an empty object, so lookups in it simply find
// nothing.
nlohmann::json SectionOf(const nlohmann::json& index, const char* name) {
    auto it = index.find(name);
    return it != index.end() && it->is_object() ? *it : nlohmann::json::object();
}

} // namespace

void FileManager::Awake() {
    const JsonManager::Tree tree = JsonManager::Load("FileInfos");
    if (!tree) {
        return;
    }
    if (!tree->is_object()) {
        engine::Log::Error("infos/FileInfos is not a JSON object; asset bundles are not searched");
        return;
    }
    // Keep the parentheses: with braces nlohmann::json may wrap the value in a one-element array,
    // and SectionOf would then find no sections.
    const nlohmann::json fileInfoList(*tree);
    _spriteAtlasInfos = SectionOf(fileInfoList, "SpriteAtlas");
    _spriteInfos = SectionOf(fileInfoList, "Sprites");
    _soundsInfos = SectionOf(fileInfoList, "Sounds");
    _allInfos = SectionOf(fileInfoList, "All");
}

// A malformed entry, one that is not an object or whose "AssetBundle" is not a string, counts as
// having no key.
std::string FileManager::BundleKey(const nlohmann::json& section, const std::string& name) const {
    auto it = section.find(name);
    if (it == section.end() || !it->is_object()) {
        return "";
    }
    auto key = it->find("AssetBundle");
    return key != it->end() && key->is_string() ? key->get<std::string>() : "";
}

// The pivot is applied only to loose files decoded here; sprites from resources or bundles come
// back as their loaders give them.
std::shared_ptr<engine::Sprite> FileManager::GetSpriteFromFile(const std::string& path, float pivotX,
                                                               float pivotY) {
    if (path.empty()) {
        return nullptr;
    }
    const std::string folder = ResourcesPath::Parent(path);
    const std::string fileName = ResourcesPath::FileName(path);
    const std::string stem = ResourcesPath::StripExtension(fileName);
    // Resources are asked for without the extension: "UI/icon.png" is looked up as "UI/icon".
    if (auto sprite = engine::Resources::LoadSprite((folder.empty() ? "" : folder + "/") + stem)) {
        return sprite;
    }

    const fs::path cache = CacheFileManager::GetCacheFilePath();
    std::string looseName = fileName;
    // The extension is guessed from the cache folder alone, .jpg before .png: "icon" becomes
    // "icon.jpg" if that file is cached. The completed name is then looked for in the app data
    // first, so a packed "icon.jpg" wins over the cached one. With neither file cached, the bare
    // name is used.
    if (ResourcesPath::Extension(fileName).empty()) {
        if (IsFile(cache / (fileName + ".jpg"))) {
            looseName += ".jpg";
        } else if (IsFile(cache / (fileName + ".png"))) {
            looseName += ".png";
        }
    }
    // A name that fails this check skips both loose locations, and the search goes on to the
    // bundle index.
    if (CacheFileManager::IsSafeFileName(looseName)) {
        std::shared_ptr<engine::Sprite> loose;
        if (auto packed = FindInAppData(looseName)) {
            engine::Log::Info("dataPathにあり" + packed->string());
            loose = GetSpriteFromLocalFile(packed->string(), pivotX, pivotY);
        } else if (IsFile(cache / looseName)) {
            engine::Log::Info("temporaryPathにあり" + (cache / looseName).string());
            loose = GetSpriteFromLocalFile((cache / looseName).string(), pivotX, pivotY);
        }
        // A loose file that exists but cannot be decoded leaves this null, so the bundle still
        // gets its turn.
        if (loose) {
            return loose;
        }
    }

    // The "Sprites" section decides whether a bundle is tried; "All" only supplies the key when
    // the "Sprites" entry has none.
    if (_spriteInfos.contains(stem)) {
        std::string key = BundleKey(_spriteInfos, stem);
        if (key.empty()) {
            key = BundleKey(_allInfos, stem);
        }
        engine::Log::Info("アセットバンドルから取得 GETSPRITEFROMFILE ab:" + key + " path:" + path);
        return AssetBundleManager::GetSprite(stem, key);
    }
    engine::Log::Info(path + " 無いです");
    return nullptr;
}

std::shared_ptr<engine::Sprite> FileManager::GetSpriteFromLocalFile(const std::string& path, float x,
                                                                    float y) {
    // This check precedes the map lookup, so a sprite already decoded is returned only while a
    // file still exists at the path.
    if (!IsFile(path)) {
        return nullptr;
    }
    const std::string key = ResourcesPath::StripExtension(fs::path(path).filename().string());
    // A hit ignores x and y: the shared sprite keeps the pivot given at its first load.
    if (auto it = _dictLoadSprites.find(key); it != _dictLoadSprites.end()) {
        engine::Log::Info("dictLoadSprites:ロード済み" + key);
        return it->second;
    }
    const std::optional<std::string> bytes = engine::FileBytes::Read(path);
    if (!bytes || bytes->empty()) {
        return nullptr;
    }
    std::string error;
    std::shared_ptr<engine::Texture> texture = engine::Texture::FromEncoded(*bytes, &error);
    // Failures are not remembered, so a later call reads and decodes the file again.
    if (!texture) {
        engine::Log::Error("cannot decode " + path + ": " + error);
        return nullptr;
    }
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::FromTexture(texture, key);
    sprite->pivotX = x;
    sprite->pivotY = y;
    pivot = engine::Vector2(x, y);
    engine::Log::Info("dictLoadSprite:Add:" + key);
    _dictLoadSprites[key] = sprite;
    return sprite;
}

std::shared_ptr<engine::SpriteAtlas> FileManager::GetSpriteAtlas(const std::string& spriteAtlasPath) {
    if (auto atlas = engine::Resources::LoadAtlas(spriteAtlasPath)) {
        return atlas;
    }
    // The index lists atlases by bare name: "SpriteAtlas/common" is looked up as "common".
    const std::string name = ResourcesPath::StripExtension(ResourcesPath::FileName(spriteAtlasPath));
    const std::string key = BundleKey(_spriteAtlasInfos, name);
    if (key.empty()) {
        return nullptr;
    }
    return AssetBundleManager::GetSpriteAtlas(name, key);
}

std::shared_ptr<engine::AudioClip> FileManager::GetAudioClip(const std::string& filename) {
    if (filename.empty()) {
        return nullptr;
    }
    if (auto it = _dictLoadClips.find(filename); it != _dictLoadClips.end()) {
        return it->second;
    }
    const std::string name = ResourcesPath::StripExtension(ResourcesPath::FileName(filename));
    // The caller's extension is dropped, so "se/tap.ogg" may be served by a .wav, .ogg or .mp3
    // file. The map, however, is keyed by the string as passed.
    if (auto file = engine::Resources::FindFile(ResourcesPath::StripExtension(filename), kSoundExtensions)) {
        const std::optional<std::string> bytes = engine::FileBytes::Read(*file);
        std::string error;
        auto clip = bytes ? engine::AudioClip::FromBytes(*bytes, name, &error) : nullptr;
        if (clip) {
            _dictLoadClips[filename] = clip;
            return clip;
        }
        // An unreadable or undecodable file does not end the search; the bundle is tried next. The
        // logged reason is empty when the read itself failed.
        engine::Log::Error("cannot load sound " + *file + ": " + error);
    }
    std::string key = BundleKey(_soundsInfos, name);
    if (key.empty()) {
        key = BundleKey(_allInfos, name);
    }
    if (key.empty()) {
        return nullptr;
    }
    return AssetBundleManager::GetAudioClip(name, key);
}

std::string FileManager::GetLatestNuvanuvaJsonFile(const std::string& jsonName) {
    if (!CacheFileManager::IsSafeFileName(jsonName)) {
        return "";
    }
    const fs::path cached = fs::path(CacheFileManager::GetCacheFilePath()) / "AppJSON" / (jsonName + ".json");
    const std::string resource = "infos/nuvanuva/" + jsonName;
    const std::optional<std::string> builtIn = engine::Resources::FindFile(resource, {".json"});
    std::error_code ec;
    if (IsFile(cached)) {
        const auto cachedTime = fs::last_write_time(cached, ec);
        // Equal times favour the cached copy, and so does the lack of a built-in file. A failed
        // time query on the built-in file returns the minimum time, which would make the cached
        // copy look newer, so ec is tested again below.
        const bool newer = ec ? false : !builtIn || cachedTime >= fs::last_write_time(*builtIn, ec);
        if (newer && !ec) {
            // If the cached copy cannot be read, control falls through to the built-in file.
            if (auto text = engine::FileBytes::Read(cached)) {
                engine::Log::Info("temporaryCachePath内のjsonを読み込み" + jsonName);
                return *text;
            }
        }
    }
    engine::Log::Info("Resources内のjsonを読み込み" + jsonName);
    if (!builtIn) {
        return "";
    }
    return engine::FileBytes::Read(*builtIn).value_or("");
}

} // namespace game
