/*
 * Reads in binary mode by streaming the file's whole buffer into a string; an empty file gives an
 * empty string, not nullopt.
 */
#include "engine/util/FileBytes.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> FileBytes::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace engine
