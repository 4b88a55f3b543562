#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace engine {

// Maps the font names the content uses to installed font files. The table
// comes from the settings' "fonts" object ({"name": "file", ...}; relative
// files are looked up under the content roots). Any name it lacks maps to
// the Traditional-Chinese fallback, with one warning per name.
class FontTable {
public:
    static constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // The process-wide table, filled from the settings on first use.
    static FontTable& Current();

    void Clear();
    void Set(const std::string& name, const std::string& file);
    // Adds every "name": "file" member of the object.
    void Load(const nlohmann::json& table);
    // The font file for a name (the fallback for unknown names and "").
    std::string Resolve(const std::string& name);
    bool Has(const std::string& name) const;

private:
    std::string Locate(const std::string& file) const;

    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> resolved_;
    std::set<std::string> warned_;
};

} // namespace engine
