/*
 * Opens the file anew for each line, under a mutex so that threads sharing the object don't mix
 * lines.
 */
#include "platform/JsonLinesFile.h"

#include "engine/util/JsonText.h"
#include "engine/util/Log.h"

#include <filesystem>
#include <fstream>

namespace platform {

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    const std::filesystem::path path(path_);
    // A folder error is ignored here, as the write below then fails and reports it.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out << engine::JsonText::Dump(line) << '\n';
    // Pushes out buffered bytes so the check sees their errors.
    out.flush();
    if (!out) {
        if (!warned_) {
            engine::Log::Warning("Cannot write " + path_);
            warned_ = true;
        }
        return false;
    }
    return true;
}

} // namespace platform
