/*
 * Finds content by path, reads it and shares the decoded objects. A load looks in its cache, has
 * Find turn the path into a Location, reads the bytes through ReadLocation, then decodes and
 * stores the result under a key. The calls for one bundle get their Location from InBundle, which
 * opens the bundle if needed, and use keys starting with "bundle:" to stay apart from plain paths.
 * A Location refers to its bundle by name, so that bundle must still be open when the bytes are
 * read.
 */
#include "engine/assets/ResourcesLibrary.h"

#include "engine/assets/ResourcesPath.h"
#include "engine/util/AppPaths.h"
#include "engine/util/FileBytes.h"
#include "engine/util/JsonText.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The maps hold weak pointers, so an entry whose last holder is gone locks to null and counts as a
// miss; the next successful load overwrites it.
template <typename T>
std::shared_ptr<T> Cached(std::map<std::string, std::weak_ptr<T>>& cache, const std::string& key) {
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second.lock();
}

} // namespace

const std::vector<std::string>& ResourcesLibrary::Extensions(Kind kind) {
    static const std::vector<std::string> text{".json", ".txt", ".bytes", ".csv", ".xml"};
    static const std::vector<std::string> texture{".png", ".jpg", ".jpeg"};
    static const std::vector<std::string> audio{".wav", ".ogg", ".mp3"};
    static const std::vector<std::string> any{".json", ".txt",  ".bytes", ".csv", ".xml", ".png",
                                              ".jpg",  ".jpeg", ".wav",   ".ogg", ".mp3"};
    switch (kind) {
    case Kind::Text:
        return text;
    case Kind::Texture:
        return texture;
    case Kind::Audio:
        return audio;
    case Kind::Any:
        break;
    }
    return any;
}

// An empty list still counts as set, and Find then searches no built-in root. Objects already
// cached are kept until ClearCache.
void ResourcesLibrary::SetContentDirs(std::vector<std::string> dirs) {
    contentDirs_ = std::move(dirs);
}
void ResourcesLibrary::SetCacheDir(std::string dir) {
    cacheDir_ = std::move(dir);
}

std::vector<std::string> ResourcesLibrary::ContentDirs() const {
    return contentDirs_ ? *contentDirs_ : AppPaths::ContentDirs();
}

std::string ResourcesLibrary::CacheDir() const {
    return cacheDir_ ? *cacheDir_ : AppPaths::CacheDir();
}

bool ResourcesLibrary::LoadBundle(const std::string& fileName, std::string* error) {
    if (!ResourcesPath::IsSafe(fileName)) {
        if (error) {
            *error = "asset bundle '" + fileName + "': not a file name in the cache folder";
        }
        return false;
    }
    // The match is on name or key, so a repeated request returns before any file is touched.
    if (HasBundle(fileName)) {
        return true;
    }
    // The cache path stays as the default, so when no folder has the file, the reason reported
    // comes from trying to open that path.
    std::string file = (fs::path(CacheDir()) / fileName).string();
    if (!IsFile(file)) {
        for (const auto& root : ContentDirs()) {
            if (IsFile(fs::path(root) / fileName)) {
                file = (fs::path(root) / fileName).string();
                break;
            }
        }
    }
    std::string reason;
    auto bundle = AssetBundle::Open(file, &reason);
    if (!bundle) {
        Log::Error("Resources: " + reason);
        if (error) {
            *error = reason;
        }
        return false;
    }
    // An archive with another file name may carry the name of an open bundle. The old one is
    // dropped because ReadLocation and Sibling take the first bundle whose name matches. This
    // waits until the new archive has opened, so a broken one leaves the old bundle in place. The
    // new bundle goes last in the search order.
    UnloadBundle(bundle->Name());
    bundles_.push_back(std::move(bundle));
    return true;
}

// Removes the first match only. Pointers got from Bundle for it become invalid, while textures,
// atlases and sounds already decoded from it stay in the caches.
bool ResourcesLibrary::UnloadBundle(const std::string& bundleName) {
    for (auto it = bundles_.begin(); it != bundles_.end(); ++it) {
        if ((*it)->Name() == bundleName || (*it)->Key() == bundleName) {
            bundles_.erase(it);
            return true;
        }
    }
    return false;
}

void ResourcesLibrary::UnloadAllBundles() {
    bundles_.clear();
}

bool ResourcesLibrary::HasBundle(const std::string& bundleName) const {
    return Bundle(bundleName) != nullptr;
}

// The library keeps ownership; the pointer is good until that bundle is unloaded. Loading further
// bundles does not move it, since the vector holds unique_ptrs.
const AssetBundle* ResourcesLibrary::Bundle(const std::string& bundleName) const {
    for (const auto& bundle : bundles_) {
        if (bundle->Name() == bundleName || bundle->Key() == bundleName) {
            return bundle.get();
        }
    }
    return nullptr;
}

std::vector<std::string> ResourcesLibrary::BundleNames() const {
    std::vector<std::string> names;
    for (const auto& bundle : bundles_) {
        names.push_back(bundle->Name());
    }
    return names;
}

std::optional<ResourcesLibrary::Location> ResourcesLibrary::FindOnDisk(const std::string& root,
                                                                       const std::string& path, Kind kind,
                                                                       Origin origin) const {
    // An empty root would make the path relative to the working directory.
    if (root.empty()) {
        return std::nullopt;
    }
    const auto& extensions = Extensions(kind);
    const std::string ext = ResourcesPath::Extension(path);
    // A path that already ends in an extension of this kind is tried as written first, so "bg.png"
    // finds bg.png before bg.png.png. Another ending is treated as part of the name: "v1.2" as a
    // texture looks for v1.2.png.
    if (!ext.empty() && std::find(extensions.begin(), extensions.end(), ext) != extensions.end() &&
        IsFile(fs::path(root) / path)) {
        return Location{origin, (fs::path(root) / path).string(), "", ""};
    }
    for (const auto& extension : extensions) {
        const fs::path candidate = fs::path(root) / (path + extension);
        if (IsFile(candidate)) {
            return Location{origin, candidate.string(), "", ""};
        }
    }
    return std::nullopt;
}

// The source outranks the extension: a .txt in a content root hides a .json of the same path in
// the cache folder, and a loose file hides a bundle entry. A refused path is logged, but a path
// that is merely absent is not.
std::optional<ResourcesLibrary::Location> ResourcesLibrary::Find(const std::string& path, Kind kind) const {
    if (!ResourcesPath::IsSafe(path)) {
        Log::Error("Resources: refusing the path '" + path + "'");
        return std::nullopt;
    }
    for (const auto& root : ContentDirs()) {
        if (auto found = FindOnDisk(root, path, kind, Origin::BuiltIn)) {
            return found;
        }
    }
    if (auto found = FindOnDisk(CacheDir(), path, kind, Origin::Cache)) {
        return found;
    }
    for (const auto& bundle : bundles_) {
        const std::string entry = bundle->EntryFor(path, Extensions(kind));
        if (!entry.empty()) {
            return Location{Origin::Bundle, bundle->File(), entry, bundle->Name()};
        }
    }
    return std::nullopt;
}

// Looks only where the given file came from, so an atlas never pairs with a sheet from another
// source. On disk the path is relative to that file's folder. In a bundle, entry "ui/home.json"
// with path "home" asks for "ui/home"; an entry without a parent uses the path alone, which avoids
// a leading slash.
std::optional<ResourcesLibrary::Location>
ResourcesLibrary::Sibling(const Location& of, const std::string& path, Kind kind) const {
    if (of.origin != Origin::Bundle) {
        // The same folder on disk as the file it belongs with.
        return FindOnDisk(fs::path(of.file).parent_path().string(), path, kind, of.origin);
    }
    for (const auto& bundle : bundles_) {
        if (bundle->Name() == of.bundle) {
            const std::string parent = ResourcesPath::Parent(of.entry);
            const std::string entry =
                bundle->EntryFor(parent.empty() ? path : parent + "/" + path, Extensions(kind));
            if (!entry.empty()) {
                return Location{Origin::Bundle, bundle->File(), entry, bundle->Name()};
            }
        }
    }
    return std::nullopt;
}

// The bundle is looked up again by name, so a Location that outlives its bundle yields nothing
// rather than using a stale pointer.
std::optional<std::string> ResourcesLibrary::ReadLocation(const Location& location) const {
    if (location.origin != Origin::Bundle) {
        return FileBytes::Read(location.file);
    }
    for (const auto& bundle : bundles_) {
        if (bundle->Name() == location.bundle) {
            return bundle->ReadEntry(location.entry);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResourcesLibrary::LoadBytes(const std::string& path, Kind kind) const {
    auto location = Find(path, kind);
    return location ? ReadLocation(*location) : std::nullopt;
}

std::optional<std::string> ResourcesLibrary::LoadText(const std::string& path) const {
    return LoadBytes(path, Kind::Text);
}

// Nothing is cached here: each call reads and parses again. The text extensions apply, so without
// a .json the content of a .txt is parsed as JSON. A file that is found but cannot be read is also
// logged as not found.
std::optional<nlohmann::json> ResourcesLibrary::LoadJson(const std::string& path) const {
    auto text = LoadText(path);
    if (!text) {
        Log::Warning("Resource not found: " + path);
        return std::nullopt;
    }
    auto parsed = JsonText::Parse(*text);
    if (!parsed) {
        Log::Error("Resource is not valid JSON: " + path + ": " + parsed.error);
        return std::nullopt;
    }
    return parsed.value;
}

// The key is only the cache name and the label in the log; the location decides what is read.
// Failures are not stored, so the next call tries again.
std::shared_ptr<Texture> ResourcesLibrary::TextureAt(const Location& location, const std::string& key) {
    if (auto cached = Cached(textures_, key)) {
        return cached;
    }
    auto bytes = ReadLocation(location);
    if (!bytes) {
        return nullptr;
    }
    std::string error;
    auto texture = Texture::FromEncoded(*bytes, &error);
    if (!texture) {
        Log::Error("Resources: texture '" + key + "': " + error);
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

std::shared_ptr<Texture> ResourcesLibrary::LoadTexture(const std::string& path) {
    // Checked before Find as well as in TextureAt, which saves the search through folders and
    // bundles on a hit.
    if (auto cached = Cached(textures_, path)) {
        return cached;
    }
    auto location = Find(path, Kind::Texture);
    return location ? TextureAt(*location, path) : nullptr;
}

std::shared_ptr<SpriteAtlas> ResourcesLibrary::AtlasAt(const Location& location, const std::string& name,
                                                       const std::string& key) {
    // This map holds strong pointers, so an atlas stays until ClearCache even when nobody uses it.
    if (auto it = atlases_.find(key); it != atlases_.end()) {
        return it->second;
    }
    auto text = ReadLocation(location);
    // An unreadable file becomes a failed parse result, so both failures share the log line below.
    auto parsed = text ? JsonText::Parse(*text) : JsonResult<nlohmann::json>{false, {}, "unreadable"};
    if (!parsed) {
        Log::Error("Resources: atlas '" + key + "' has a bad description: " + parsed.error);
        return nullptr;
    }
    // Without a text "sheet" value the image is expected to share the atlas's name: Common.json
    // pairs with an image named Common beside it.
    std::string sheetName = name;
    if (parsed.value.is_object() && parsed.value.contains("sheet") && parsed.value["sheet"].is_string()) {
        sheetName = parsed.value["sheet"].get<std::string>();
    }
    std::optional<std::string> sheetBytes;
    // The name comes from the file's content, so it has to pass the same path check as a caller's
    // path.
    if (ResourcesPath::IsSafe(sheetName)) {
        if (auto sheet = Sibling(location, sheetName, Kind::Texture)) {
            sheetBytes = ReadLocation(*sheet);
        }
    }
    if (!sheetBytes) {
        Log::Error("Resources: atlas '" + key + "' has no sheet image '" + sheetName + "'");
        return nullptr;
    }
    std::string error;
    // The sheet is decoded directly and does not enter textures_, so loading the same image by
    // path creates a separate texture. If decoding fails, its error is the one logged below.
    auto sheet = Texture::FromEncoded(*sheetBytes, &error);
    auto atlas = sheet ? SpriteAtlas::FromJson(name, parsed.value, sheet, &error) : nullptr;
    if (!atlas) {
        Log::Error("Resources: atlas '" + key + "': " + error);
        return nullptr;
    }
    atlases_[key] = atlas;
    return atlas;
}

std::shared_ptr<SpriteAtlas> ResourcesLibrary::LoadAtlas(const std::string& path) {
    if (auto it = atlases_.find(path); it != atlases_.end()) {
        return it->second;
    }
    auto location = Find(path, Kind::Text);
    return location ? AtlasAt(*location, ResourcesPath::FileName(path), path) : nullptr;
}

// A texture file wins over an atlas sprite. For "SpriteAtlas/Home/chara_on_1" with no such image,
// the parent "SpriteAtlas/Home" is loaded as an atlas and asked for "chara_on_1". Sprites found
// that way are not stored in sprites_; the atlas is asked each time.
std::shared_ptr<Sprite> ResourcesLibrary::LoadSprite(const std::string& path) {
    if (auto cached = Cached(sprites_, path)) {
        return cached;
    }
    if (auto location = Find(path, Kind::Texture)) {
        // Once a texture is found its result is final: the atlas route is not tried, even if
        // decoding fails.
        auto sprite = Sprite::FromTexture(TextureAt(*location, path), ResourcesPath::FileName(path));
        if (sprite) {
            sprites_[path] = sprite;
        }
        return sprite;
    }
    const std::string parent = ResourcesPath::Parent(path);
    // A bare name has no atlas part to fall back on.
    if (parent.empty()) {
        return nullptr;
    }
    return LoadSprite(parent, ResourcesPath::FileName(path));
}

std::shared_ptr<Sprite> ResourcesLibrary::LoadSprite(const std::string& atlasPath,
                                                     const std::string& spriteName) {
    auto atlas = LoadAtlas(atlasPath);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

// The name is given to the clip, while the key serves the cache and the log. As with textures,
// only a successful decode is stored.
std::shared_ptr<AudioClip> ResourcesLibrary::ClipAt(const Location& location, const std::string& name,
                                                    const std::string& key) {
    if (auto cached = Cached(clips_, key)) {
        return cached;
    }
    auto bytes = ReadLocation(location);
    if (!bytes) {
        return nullptr;
    }
    std::string error;
    auto clip = AudioClip::FromBytes(*bytes, name, &error);
    if (!clip) {
        Log::Error("Resources: sound '" + key + "': " + error);
        return nullptr;
    }
    clips_[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> ResourcesLibrary::LoadAudioClip(const std::string& path) {
    if (auto cached = Cached(clips_, path)) {
        return cached;
    }
    auto location = Find(path, Kind::Audio);
    return location ? ClipAt(*location, ResourcesPath::FileName(path), path) : nullptr;
}

// Skips the usual search order and looks in this one bundle, opening it first if needed. That
// makes it non-const, unlike Find.
std::optional<ResourcesLibrary::Location> ResourcesLibrary::InBundle(const std::string& bundle,
                                                                     const std::string& name, Kind kind) {
    if (!ResourcesPath::IsSafe(name) || !LoadBundle(bundle)) {
        return std::nullopt;
    }
    // Looked up by the requested string, so an archive that opened but has neither that name nor
    // that key gives null here and ends as not found.
    const AssetBundle* opened = Bundle(bundle);
    const std::string entry = opened ? opened->EntryFor(name, Extensions(kind)) : "";
    if (entry.empty()) {
        return std::nullopt;
    }
    return Location{Origin::Bundle, opened->File(), entry, opened->Name()};
}

std::optional<std::string> ResourcesLibrary::LoadBytesFromBundle(const std::string& bundle,
                                                                 const std::string& name, Kind kind) {
    auto location = InBundle(bundle, name, kind);
    return location ? ReadLocation(*location) : std::nullopt;
}

std::shared_ptr<Sprite> ResourcesLibrary::LoadSpriteFromBundle(const std::string& bundle,
                                                               const std::string& name) {
    // Bundle "home" and name "bg" give "bundle:home:bg". The key uses the bundle string as passed,
    // so asking by name and by file name fills two entries.
    const std::string key = "bundle:" + bundle + ":" + name;
    // On a hit the bundle is not opened, so a held sprite is still served after its bundle was
    // unloaded.
    if (auto cached = Cached(sprites_, key)) {
        return cached;
    }
    auto location = InBundle(bundle, name, Kind::Texture);
    auto sprite =
        location ? Sprite::FromTexture(TextureAt(*location, key), ResourcesPath::FileName(name)) : nullptr;
    if (sprite) {
        sprites_[key] = sprite;
    }
    return sprite;
}

// Unlike the sprite call, this resolves the bundle entry before AtlasAt checks the cache. A cached
// atlas is therefore returned only if the bundle is open or can be opened again.
std::shared_ptr<SpriteAtlas> ResourcesLibrary::LoadAtlasFromBundle(const std::string& bundle,
                                                                   const std::string& name) {
    auto location = InBundle(bundle, name, Kind::Text);
    return location ? AtlasAt(*location, ResourcesPath::FileName(name), "bundle:" + bundle + ":" + name)
                    : nullptr;
}

// The bundle entry is resolved before ClipAt checks the cache, as for atlases.
std::shared_ptr<AudioClip> ResourcesLibrary::LoadAudioClipFromBundle(const std::string& bundle,
                                                                     const std::string& name) {
    auto location = InBundle(bundle, name, Kind::Audio);
    return location ? ClipAt(*location, ResourcesPath::FileName(name), "bundle:" + bundle + ":" + name)
                    : nullptr;
}

// Open bundles and folder settings stay. An object still held elsewhere lives on, but the next
// load of its path decodes a second copy instead of sharing it.
void ResourcesLibrary::ClearCache() {
    textures_.clear();
    atlases_.clear();
    clips_.clear();
    sprites_.clear();
}

} // namespace engine
