/*
 * Pure string work on '/'-separated paths, with no disk access: one check that accepts or refuses
 * a whole path, and splitters that build on each other.
 */
#include "engine/assets/ResourcesPath.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool ResourcesPath::IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" the second round starts at 2, the
    // size, finds an empty part and refuses the path.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string ResourcesPath::FileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ResourcesPath::Parent(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string ResourcesPath::Extension(std::string_view path) {
    const std::string name = FileName(path);
    const size_t dot = name.rfind('.');
    // A dot at position 0 belongs to the name, so ".hidden" has no extension.
    if (dot == std::string::npos || dot == 0) {
        return "";
    }
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::string ResourcesPath::StripExtension(std::string_view path) {
    // Lower-casing keeps the byte count, so the length of ext also fits "A.WAV", where 4
    // characters are cut.
    const std::string ext = Extension(path);
    return std::string(path.substr(0, path.size() - ext.size()));
}

} // namespace engine
