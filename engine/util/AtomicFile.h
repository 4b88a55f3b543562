#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whole-file replacement that never leaves a half-written file behind: the
// content goes to a temporary file next to the target, is flushed to disk,
// and is then renamed over the target.
class AtomicFile {
public:
    // Writes content to path (creating its folder). On failure the old file
    // is untouched, the temporary file removed and error (if given) set.
    static bool Write(const std::string& path, std::string_view content, std::string* error = nullptr);

    // Moves a finished temporary file over path after flushing it to disk.
    static bool Commit(const std::string& tempPath, const std::string& path, std::string* error = nullptr);

    // A temporary name next to path, unique within this process.
    static std::string TempPathFor(const std::string& path);
};

} // namespace engine
