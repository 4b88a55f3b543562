/*
 * Turns font names into file paths, with a table of configured files and a memo of paths already
 * located. Resolve tries the memo, then the table, and probes the content roots for relative
 * files. The fallback for an unknown name is not memoised, so a later Set for that name takes
 * effect.
 */
#include "engine/render/FontTable.h"

#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

#include <filesystem>

namespace engine {

FontTable& FontTable::Current() {
    // Never deleted, so it stays usable during static destruction. Without a "fonts" object in the
    // settings it starts empty and names resolve to the fallback.
    static FontTable* table = [] {
        auto* t = new FontTable();
        const auto& json = Settings::Current().Json();
        if (json.contains("fonts") && json["fonts"].is_object()) {
            t->Load(json["fonts"]);
        }
        return t;
    }();
    return *table;
}

void FontTable::Clear() {
    std::lock_guard lock(mutex_);
    files_.clear();
    resolved_.clear();
    warned_.clear();
}

void FontTable::Set(const std::string& name, const std::string& file) {
    std::lock_guard lock(mutex_);
    files_[name] = file;
    // Without this, Resolve would keep returning the path found for the previous file.
    resolved_.erase(name);
}

void FontTable::Load(const nlohmann::json& table) {
    if (!table.is_object()) {
        return;
    }
    // Set locks the non-recursive mutex for each entry, so Load must not hold it here. Members
    // that are not strings are skipped.
    for (const auto& [name, file] : table.items()) {
        if (file.is_string()) {
            Set(name, file.get<std::string>());
        }
    }
}

bool FontTable::Has(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return files_.count(name) > 0;
}

std::string FontTable::Locate(const std::string& file) const {
    namespace fs = std::filesystem;
    if (fs::path(file).is_absolute()) {
        return file;
    }
    for (const auto& root : AppPaths::ContentDirs()) {
        // The first root that has the file wins, so the order of ContentDirs matters.
        const fs::path candidate = fs::path(root) / file;
        // With an error code, exists returns false on a failed check instead of throwing, and the
        // search goes on.
        std::error_code ec;
        if (fs::exists(candidate, ec)) {
            return candidate.string();
        }
    }
    return file;
}

std::string FontTable::Resolve(const std::string& name) {
    std::string file;
    {
        std::lock_guard lock(mutex_);
        if (auto done = resolved_.find(name); done != resolved_.end()) {
            return done->second;
        }
        auto it = files_.find(name);
        if (it == files_.end()) {
            // An empty name takes the fallback without a warning.
            if (!name.empty() && warned_.insert(name).second) {
                Log::Warning("FontTable: no font file for '" + name + "', using the fallback font");
            }
            return kFallbackFile;
        }
        file = it->second;
    }
    // Relative files are found once under the content roots.
    const std::string located = Locate(file);
    std::lock_guard lock(mutex_);
    resolved_[name] = located;
    return located;
}

} // namespace engine
