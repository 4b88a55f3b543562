#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace game {

// The master-data cache: built-in JSON files under "infos/" parsed once and
// shared, read-only, for the life of the process.
class JsonManager {
public:
    using Tree = std::shared_ptr<const nlohmann::ordered_json>;

    static constexpr const char* JsonDirRoot = "infos/";

    static JsonManager& Instance();

    // The cached tree, or (with reload, or when not cached) the file parsed and
    // cached. Null when there is no such file or it is not JSON (logged; a
    // later call looks again).
    static Tree Load(const std::string& fileName, bool reload = false);
    // Load for master data the game cannot do without: a missing or broken
    // file is logged as an error and read as an empty object, never null.
    static Tree LoadOrEmpty(const std::string& fileName);
    static void UnLoad(const std::string& fileName);

private:
    JsonManager() = default;
    std::map<std::string, Tree> jsonDic_;
};

} // namespace game
