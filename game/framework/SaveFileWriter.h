#pragma once

#include <string>
#include <string_view>

namespace game {

// Writes a save file so that a valid file exists at every moment: the bytes
// go to a fresh temporary file in the same folder, which is flushed and
// fsync'ed; the current file (if any) is hard-linked (or copied) to the
// backup name; then the temporary file is renamed over the live one and the
// folder is fsync'ed. On any failure the live file and its backup are left
// as they were and the error text is returned.
class SaveFileWriter {
public:
    struct Result {
        bool ok = false;
        std::string error;
    };

    // tempPath must not exist yet; backupPath empty keeps no backup.
    static Result Replace(const std::string& path, std::string_view bytes, const std::string& tempPath,
                          const std::string& backupPath);
    // Writes bytes to a new file (fails if it exists) and fsyncs it.
    static Result WriteNew(const std::string& path, std::string_view bytes);
    static bool SyncFolder(const std::string& folder);
    static bool Exists(const std::string& path);
};

} // namespace game
