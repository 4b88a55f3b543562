#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace engine {

// Our asset bundle: a zip archive whose root holds manifest.json,
//   {"name": "chara01", "assets": ["Sprites/Chara01/face.png", "Sounds/v01.ogg"]}
// Every listed asset must be an entry of the archive; assets are found by
// their path with or without the extension ("Sprites/Chara01/face"), or by
// their bare file name ("face"), as the content index names them.
class AssetBundle {
public:
    // Null and *error for a missing or broken archive or manifest.
    static std::unique_ptr<AssetBundle> Open(const std::string& file, std::string* error = nullptr);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The manifest's name, else the archive's file name without extension.
    const std::string& Name() const { return name_; }
    const std::string& File() const { return file_; }
    // The archive's file name ("chara01.zip"): the key the content index uses.
    std::string Key() const;
    bool Contains(const std::string& path) const;
    // The archive entry for a path (with or without extension), "" if none.
    // extensions, when given, limits which entries may answer (".png", ...).
    std::string EntryFor(const std::string& path, const std::vector<std::string>& extensions = {}) const;
    std::optional<std::string> ReadEntry(const std::string& entry) const;
    // The listed entries.
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    AssetBundle() = default;

    zip_t* archive_ = nullptr;
    std::string file_;
    std::string name_;
    std::vector<std::string> entries_;
    std::multimap<std::string, std::string> byStem_;
    std::multimap<std::string, std::string> byName_;
};

} // namespace engine
