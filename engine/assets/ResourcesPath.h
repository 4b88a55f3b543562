#pragma once

#include <string>
#include <string_view>

namespace engine {

// Checks and splits resource paths such as "Atlas/Common/btn_ok": relative,
// '/'-separated, no "." or ".." parts, no backslashes or NULs. Paths come
// from downloaded content too, so nothing may point outside a root.
class ResourcesPath {
public:
    static bool IsSafe(std::string_view path);
    // "Sounds/se_tap.wav" -> "Sounds/se_tap"; a dot in a folder name stays.
    static std::string StripExtension(std::string_view path);
    // ".wav" (lower case) or "".
    static std::string Extension(std::string_view path);
    static std::string Parent(std::string_view path);
    static std::string FileName(std::string_view path);
};

} // namespace engine
