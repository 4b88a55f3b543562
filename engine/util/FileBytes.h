#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A whole file read as bytes.
class FileBytes {
public:
    // The file's content; nullopt when it cannot be opened.
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

} // namespace engine
