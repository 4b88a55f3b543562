#include "engine/util/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

void SetError(std::string* error, const std::string& what) {
    if (error) {
        *error = what + ": " + std::strerror(errno);
    }
}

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
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool FsyncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// So that the rename itself survives a power loss.
void FsyncFolder(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    FsyncPath(parent.empty() ? std::string(".") : parent.string(), O_RDONLY | O_DIRECTORY);
}

void CreateParent(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
    }
}

} // namespace

std::string AtomicFile::TempPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

bool AtomicFile::Write(const std::string& path, std::string_view content, std::string* error) {
    CreateParent(path);
    std::string temp = TempPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + temp);
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    if (!ok) {
        SetError(error, "cannot write " + temp);
    }
    if (::close(fd) != 0 && ok) {
        SetError(error, "cannot close " + temp);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot rename " + temp + " to " + path);
        ::unlink(temp.c_str());
        return false;
    }
    FsyncFolder(path);
    return true;
}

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
    FsyncFolder(path);
    return true;
}

} // namespace engine
