#pragma once

#include <string>
#include <string_view>

namespace game {

// Unpacks downloaded zip archives into a folder. Archives come from outside,
// so every entry must name a relative path below the folder ("..", absolute
// names and backslashes refuse the whole archive). Entries are written to a
// staging folder first and moved in only once all of them were written, so a
// broken archive leaves nothing behind.
class ContentArchive {
public:
    // False (and *error) when the archive cannot be read, holds an unsafe
    // entry, or a file cannot be written or moved.
    static bool Extract(const std::string& archivePath, const std::string& folder,
                        std::string* error = nullptr);
    static bool IsSafeEntryName(std::string_view name);
};

} // namespace game
