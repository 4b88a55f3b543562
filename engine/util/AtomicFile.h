#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The one way files are replaced whole, so that a valid file exists at every
// moment even if the process is killed: the content goes to a temporary file
// in the target's folder, created exclusively (never an existing file), is
// flushed to disk and closed; the current file (if any) is hard-linked (or
// copied) to the backup name when one is asked for; then the temporary file
// is renamed over the target and the folder is flushed. On any failure the
// target and its backup keep their previous content, the temporary file is
// removed and the error text is returned.
class AtomicFile {
public:
    struct Options {
        // Where the current content is kept before it is replaced; empty keeps none.
        std::string backupPath;
        // Makes candidate temporary paths in the target's folder; a candidate
        // that exists already is skipped for the next one. Unset: the target's
        // path + ".tmp." and six random characters.
        std::function<std::string()> tempPath;
    };

    // Writes content to path (creating its folder). False and *error (if
    // given) on failure.
    static bool Write(const std::string& path, std::string_view content, std::string* error = nullptr);
    static bool Write(const std::string& path, std::string_view content, const Options& options,
                      std::string* error = nullptr);

    // Moves a finished temporary file over path after flushing it to disk.
    static bool Commit(const std::string& tempPath, const std::string& path, std::string* error = nullptr);

    // A temporary name next to path, unique within this process.
    static std::string TempPathFor(const std::string& path);

    // Whether a file name is the default temporary name Write() gives for
    // target (a leftover of a killed write), or the staged backup of one.
    static bool IsTempNameOf(std::string_view fileName, std::string_view target);

    // Flushes a folder's entries (after renames in it) to disk.
    static bool SyncFolder(const std::string& folder);

    // How many candidate temporary names Write() tries before it gives up.
    static constexpr int kTempAttempts = 100;
};

} // namespace engine
