#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/content/Faults.h"

namespace content_check {

using Json = nlohmann::json;

// Reads the built-in content of the source tree ($GAME_SOURCE_DIR/content).
class ContentFiles {
public:
    ContentFiles();
    explicit ContentFiles(std::filesystem::path contentRoot);

    const std::filesystem::path& Root() const { return _root; }
    // A resource path without extension, e.g. "infos/CharacterLime"; the file is <path>.json.
    // A missing or unreadable file is a fault and gives null.
    Json LoadJson(const std::string& resourcePath, Faults& faults) const;
    std::string ReadText(const std::string& relativeFile, Faults& faults) const;
    // Every .json file under a folder of the content root, as paths relative to the root.
    std::vector<std::string> JsonFilesUnder(const std::string& folder) const;

private:
    std::filesystem::path _root;
};

// Parses JSON text with the game's reader (a leading UTF-8 byte-order mark is skipped).
Json ParseJsonText(const std::string& text, std::string& error);

// Lenient reads: a missing key or a node of another kind gives the default.
const Json& Field(const Json& node, const std::string& key);
const Json& Item(const Json& node, size_t index);
int IntOr(const Json& v, int fallback);
double NumberOr(const Json& v, double fallback);
std::string TextOr(const Json& v, const std::string& fallback = "");

} // namespace content_check
