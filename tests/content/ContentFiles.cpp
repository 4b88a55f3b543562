/*
 * Reads content files under one root folder and gives tolerant access to the parsed JSON. A file
 * that is missing or does not parse becomes a fault and a null tree. Field and Item pass null on,
 * and the Or helpers turn it into a fallback, so lookups can be chained without tests in between.
 */
#include "tests/content/ContentFiles.h"

#include "engine/util/FileBytes.h"
#include "engine/util/JsonText.h"

#include <algorithm>
#include <cstdlib>

namespace content_check {

namespace {

// A variable that is set but empty counts as unset. The last fallback is relative, so it depends
// on the working directory.
std::filesystem::path DefaultRoot() {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    if (source && *source) {
        return std::filesystem::path(source) / "content";
    }
#ifdef CONTENT_CHECK_SOURCE_DIR
    return std::filesystem::path(CONTENT_CHECK_SOURCE_DIR) / "content";
#else
    return "content";
#endif
}

} // namespace

ContentFiles::ContentFiles() : _root(DefaultRoot()) {}

ContentFiles::ContentFiles(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

std::string ContentFiles::ReadText(const std::string& relativeFile, Faults& faults) const {
    std::optional<std::string> text = engine::FileBytes::Read(_root / relativeFile);
    if (!text) {
        faults.Add(relativeFile, "file", "missing");
        return {};
    }
    return std::move(*text);
}

Json ContentFiles::LoadJson(const std::string& resourcePath, Faults& faults) const {
    const std::string file = resourcePath + ".json";
    // A separate Faults object tells a failed read from an empty file, whose text is also empty
    // but goes on to the parser.
    Faults readFaults;
    const std::string text = ReadText(file, readFaults);
    if (!readFaults.Empty()) {
        faults.Add(file, "file", "missing");
        return nullptr;
    }
    std::string error;
    Json tree = ParseJsonText(text, error);
    if (!error.empty()) {
        faults.Add(file, "file", "not valid JSON: " + error);
        return nullptr;
    }
    return tree;
}

std::vector<std::string> ContentFiles::JsonFilesUnder(const std::string& folder) const {
    std::vector<std::string> files;
    const auto base = _root / folder;
    if (!std::filesystem::exists(base)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // Paths are relative to the root with forward slashes and keep .json, which LoadJson
            // would append a second time.
            files.push_back(std::filesystem::relative(entry.path(), _root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

Json ParseJsonText(const std::string& text, std::string& error) {
    engine::JsonResult<Json> result = engine::JsonText::Parse(text);
    if (!result) {
        error = result.error;
        return nullptr;
    }
    return std::move(result.value);
}

// Returns a reference into node, so node must outlive it; a miss yields a shared static null,
// which lets calls be nested.
const Json& Field(const Json& node, const std::string& key) {
    static const Json none;
    if (!node.is_object()) {
        return none;
    }
    auto it = node.find(key);
    return it == node.end() ? none : *it;
}

const Json& Item(const Json& node, size_t index) {
    static const Json none;
    return node.is_array() && index < node.size() ? node[index] : none;
}

// A fractional number is cut towards zero, so 2.7 gives 2.
int IntOr(const Json& v, int fallback) {
    return v.is_number() ? v.get<int>() : fallback;
}

double NumberOr(const Json& v, double fallback) {
    return v.is_number() ? v.get<double>() : fallback;
}

std::string TextOr(const Json& v, const std::string& fallback) {
    return v.is_string() ? v.get<std::string>() : fallback;
}

} // namespace content_check
