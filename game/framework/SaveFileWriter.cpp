/*
 * Replaces a save file by building the new one under a temporary name and switching to it with a
 * rename. Replace sets the order: WriteNew creates, fills and fsyncs the temporary file,
 * KeepBackup puts the current file under the backup name, the rename makes the new bytes live, and
 * SyncFolder flushes the folder entry. Before that rename the live path is only linked or read.
 * The functions share no state, and failures travel upward as error text.
 */
#include "game/framework/SaveFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace game {
namespace {

// Reads errno, so callers build their Result before close or unlink can overwrite it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// A bare file name has an empty parent, which open would reject, so "." is used.
std::string FolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "copy " + from + ": " + ec.message();
        return false;
    }
    const int fd = ::open(to.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

// Puts the current content of path under backupPath without touching path.
bool KeepBackup(const std::string& path, const std::string& backupPath, const std::string& tempPath,
                std::string& error) {
    // link fails when its target exists, while rename replaces it. The link is therefore made
    // under a staging name and then renamed over the old backup.
    const std::string staged = tempPath + ".bk";
    ::unlink(staged.c_str());
    // The copy serves file systems without hard links.
    if (::link(path.c_str(), staged.c_str()) != 0 && !CopyFile(path, staged, error)) {
        return false;
    }
    if (::rename(staged.c_str(), backupPath.c_str()) != 0) {
        error = ErrnoText("rename", backupPath);
        ::unlink(staged.c_str());
        return false;
    }
    return true;
}

} // namespace

bool SaveFileWriter::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool SaveFileWriter::SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

SaveFileWriter::Result SaveFileWriter::WriteNew(const std::string& path, std::string_view bytes) {
    // O_EXCL refuses an existing name, so the unlinks below only remove a file this call created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {false, ErrnoText("create", path)};
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next round starts
        // at 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            Result r{false, ErrnoText("write", path)};
            ::close(fd);
            ::unlink(path.c_str());
            return r;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before Replace renames the file, or a power cut could leave the
    // live name on incomplete content.
    if (::fsync(fd) != 0) {
        Result r{false, ErrnoText("fsync", path)};
        ::close(fd);
        ::unlink(path.c_str());
        return r;
    }
    // close can still report a write error, so it is checked too.
    if (::close(fd) != 0) {
        Result r{false, ErrnoText("close", path)};
        ::unlink(path.c_str());
        return r;
    }
    return {true, {}};
}

SaveFileWriter::Result SaveFileWriter::Replace(const std::string& path, std::string_view bytes,
                                               const std::string& tempPath, const std::string& backupPath) {
    Result written = WriteNew(tempPath, bytes);
    if (!written.ok) {
        return written;
    }
    std::string error;
    if (!backupPath.empty() && Exists(path) && !KeepBackup(path, backupPath, tempPath, error)) {
        ::unlink(tempPath.c_str());
        return {false, error};
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        Result r{false, ErrnoText("rename", path)};
        ::unlink(tempPath.c_str());
        return r;
    }
    SyncFolder(FolderOf(path));
    return {true, {}};
}

} // namespace game
