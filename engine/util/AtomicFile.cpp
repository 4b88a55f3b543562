/*
 * Replaces files whole by way of a temporary file, a flush and a rename. Write creates, fills and
 * flushes the temporary file, keeps a backup if asked, renames over the target and then flushes
 * the folder; Commit does only the flushes and the rename for a file the caller has already
 * written. The order matters: renaming before the flush could leave the new name on content that
 * never reached the disk.
 */
#include "engine/util/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::string_view kTempMark = ".tmp.";
constexpr std::string_view kStagedMark = ".bk";
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kRandomAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Adds the text for the current errno, so it must run before another call can change errno.
void SetError(std::string* error, const std::string& what) {
    if (error) {
        *error = what + ": " + std::strerror(errno);
    }
}

// write may take fewer bytes than asked, so the loop moves on by what was taken: 4 of 10 bytes
// leaves data 4 further on and left at 6.
bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // Zero progress could loop forever and comes without an errno, so EIO is set to give the
        // caller's error a text.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// flags carries the access mode: Commit opens its file for reading and writing, while a folder can
// only be opened for reading.
bool FsyncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A bare name such as "save.json" has no parent, so its folder is the current one.
std::string FolderOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A failure is not reported here; without the folder, the create or rename that follows fails and
// reports.
void CreateParent(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
    }
}

std::string RandomSuffix() {
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kRandomAlphabet.size() - 1);
    std::string out;
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        out.push_back(kRandomAlphabet[pick(random)]);
    }
    return out;
}

// Creates a temporary file that did not exist before; -1 and *error when no
// candidate could be created.
int CreateTemp(const std::string& path, const AtomicFile::Options& options, std::string& tempPath,
               std::string* error) {
    for (int attempt = 0; attempt < AtomicFile::kTempAttempts; ++attempt) {
        tempPath = options.tempPath ? options.tempPath() : path + std::string(kTempMark) + RandomSuffix();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
        // Only a taken name is worth another candidate; a missing folder or denied access would
        // most likely fail again.
        if (errno != EEXIST) {
            SetError(error, "cannot create " + tempPath);
            return -1;
        }
    }
    errno = EEXIST;
    SetError(error, "no free temporary name for " + path);
    return -1;
}

bool CopyFile(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        if (error) {
            *error = "cannot copy " + from + ": " + ec.message();
        }
        return false;
    }
    FsyncPath(to, O_RDONLY);
    return true;
}

// Puts the current content of path under backupPath without touching path:
// a link (or copy) under a staged name first, renamed over the backup.
bool KeepBackup(const std::string& path, const std::string& backupPath, const std::string& tempPath,
                std::string* error) {
    // For "a.tmp.Q1w2E3" this is "a.tmp.Q1w2E3.bk", a form IsTempNameOf also accepts.
    const std::string staged = tempPath + std::string(kStagedMark);
    ::unlink(staged.c_str());
    // A hard link copies no data and leaves path in place; the copy serves where linking fails, as
    // on file systems without hard links.
    if (::link(path.c_str(), staged.c_str()) != 0 && !CopyFile(path, staged, error)) {
        return false;
    }
    if (::rename(staged.c_str(), backupPath.c_str()) != 0) {
        SetError(error, "cannot rename " + staged + " to " + backupPath);
        ::unlink(staged.c_str());
        return false;
    }
    return true;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

std::string AtomicFile::TempPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

// For target "save.json", "save.json.tmp.a1B2c3" matches, with or without ".bk" at its end; a
// TempPathFor name such as "save.json.tmp42_0" does not, as no dot follows ".tmp".
bool AtomicFile::IsTempNameOf(std::string_view fileName, std::string_view target) {
    if (fileName.size() <= target.size() || fileName.substr(0, target.size()) != target) {
        return false;
    }
    std::string_view rest = fileName.substr(target.size());
    if (rest.substr(0, kTempMark.size()) != kTempMark) {
        return false;
    }
    rest.remove_prefix(kTempMark.size());
    // Nine characters ending in ".bk" are cut to the first six, so one check of length and
    // alphabet serves both forms.
    if (rest.size() == kRandomLength + kStagedMark.size() && rest.substr(kRandomLength) == kStagedMark) {
        rest = rest.substr(0, kRandomLength);
    }
    return rest.size() == kRandomLength && rest.find_first_not_of(kRandomAlphabet) == std::string_view::npos;
}

bool AtomicFile::SyncFolder(const std::string& folder) {
    return FsyncPath(folder, O_RDONLY | O_DIRECTORY);
}

bool AtomicFile::Write(const std::string& path, std::string_view content, std::string* error) {
    return Write(path, content, Options{}, error);
}

bool AtomicFile::Write(const std::string& path, std::string_view content, const Options& options,
                       std::string* error) {
    CreateParent(path);
    std::string temp;
    const int fd = CreateTemp(path, options, temp, error);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAll(fd, content);
    if (!ok) {
        SetError(error, "cannot write " + temp);
    } else if (::fsync(fd) != 0) {
        SetError(error, "cannot flush " + temp);
        ok = false;
    }
    // close runs even after a failed write, to release the descriptor; its own error counts only
    // if nothing failed earlier, so the first error text stays.
    if (::close(fd) != 0 && ok) {
        SetError(error, "cannot close " + temp);
        ok = false;
    }
    if (ok && !options.backupPath.empty() && Exists(path)) {
        ok = KeepBackup(path, options.backupPath, temp, error);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot rename " + temp + " to " + path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

// On failure the temporary file is left in place for the caller, unlike in Write.
bool AtomicFile::Commit(const std::string& tempPath, const std::string& path, std::string* error) {
    CreateParent(path);
    if (!FsyncPath(tempPath, O_RDWR)) {
        SetError(error, "cannot flush " + tempPath);
        return false;
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot rename " + tempPath + " to " + path);
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

} // namespace engine
