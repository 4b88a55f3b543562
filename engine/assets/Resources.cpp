#include "engine/assets/Resources.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace engine {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

Cache& GetCache() {
    static Cache cache;
    return cache;
}

bool SafeRelative(const std::string& path) {
    // Content paths stay inside the content roots.
    const std::filesystem::path p(path);
    if (p.is_absolute()) {
        return false;
    }
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return !path.empty();
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) {
        return std::nullopt;
    }
    for (const std::string& root : AppPaths::ContentDirs()) {
        for (const std::string& ext : extensions) {
            const std::filesystem::path candidate = std::filesystem::path(root) / (path + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                return candidate.string();
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const auto file = FindFile(path, {".json", ".txt", ".csv", ""});
    if (!file) {
        return std::nullopt;
    }
    return ReadFile(*file);
}

nlohmann::json Resources::LoadJson(const std::string& path) {
    const auto file = FindFile(path, {".json"});
    if (!file) {
        Log::Warning("Resource not found: " + path);
        return nullptr;
    }
    const auto text = ReadFile(*file);
    nlohmann::json json = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Resource is not valid JSON: " + *file);
        return nullptr;
    }
    return json;
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    Cache& cache = GetCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.textures.find(path); it != cache.textures.end()) {
            return it->second;
        }
    }
    const auto file = FindFile(path, {".png", ".jpg", ".jpeg", ""});
    if (!file) {
        return nullptr;
    }
    std::string error;
    auto texture = Texture::FromFile(*file, &error);
    if (!texture) {
        Log::Error("Cannot decode image " + *file + ": " + error);
        return nullptr;
    }
    std::lock_guard lock(cache.mutex);
    cache.textures[path] = texture;
    return texture;
}

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(const std::string& path) {
    Cache& cache = GetCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.atlases.find(path); it != cache.atlases.end()) {
            return it->second;
        }
    }
    const auto file = FindFile(path, {".json"});
    if (!file) {
        return nullptr;
    }
    const auto text = ReadFile(*file);
    const nlohmann::json json = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("sheet") || !json["sheet"].is_string()) {
        Log::Error("Malformed sprite atlas " + *file);
        return nullptr;
    }
    const std::string sheetName = json["sheet"].get<std::string>();
    if (!SafeRelative(sheetName)) {
        Log::Error("Sprite atlas " + *file + " names a sheet outside its folder");
        return nullptr;
    }
    const std::string sheetFile = (std::filesystem::path(*file).parent_path() / sheetName).string();
    std::string error;
    auto sheet = Texture::FromFile(sheetFile, &error);
    if (!sheet) {
        Log::Error("Cannot load the sheet of sprite atlas " + *file + ": " + error);
        return nullptr;
    }
    const std::string atlasName = std::filesystem::path(path).filename().string();
    auto atlas = SpriteAtlas::FromJson(atlasName, json, sheet, &error);
    if (!atlas) {
        Log::Error("Malformed sprite atlas " + *file + ": " + error);
        return nullptr;
    }
    std::lock_guard lock(cache.mutex);
    cache.atlases[path] = atlas;
    return atlas;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    Cache& cache = GetCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.sprites.find(path); it != cache.sprites.end()) {
            return it->second;
        }
    }
    std::shared_ptr<Sprite> sprite;
    if (auto texture = LoadTexture(path)) {
        sprite = Sprite::FromTexture(texture, std::filesystem::path(path).filename().string());
    } else if (const auto slash = path.rfind('/'); slash != std::string::npos) {
        if (auto atlas = LoadAtlas(path.substr(0, slash))) {
            sprite = atlas->GetSprite(path.substr(slash + 1));
        }
    }
    if (!sprite) {
        return nullptr;
    }
    std::lock_guard lock(cache.mutex);
    cache.sprites[path] = sprite;
    return sprite;
}

void Resources::ClearCache() {
    Cache& cache = GetCache();
    std::lock_guard lock(cache.mutex);
    cache.textures.clear();
    cache.atlases.clear();
    cache.sprites.clear();
}

} // namespace engine
