/*
 * Turns a request path into the real path of a regular file under the root folder, and picks a
 * MIME type from a file's extension. Resolve first checks the path as text, part by part, then
 * lets the file system resolve links and compares the result with the root.
 */
#include "server/ContentFiles.h"

#include <filesystem>
#include <system_error>

namespace server {

namespace fs = std::filesystem;

std::optional<std::string> ContentFiles::Resolve(const std::string& relativePath) const {
    if (root_.empty() || relativePath.empty() || relativePath.size() > 1024) {
        return std::nullopt;
    }
    // Plain names only: no parent steps, no hidden files, no backslashes or NULs.
    size_t start = 0;
    // The <= gives a trailing slash one more turn: for "a/" start reaches 2, the last part is
    // empty and the path is refused.
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        std::string part =
            relativePath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part[0] == '.' || part.find('\\') != std::string::npos ||
            part.find('\0') != std::string::npos) {
            return std::nullopt;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    std::error_code ec;
    fs::path root = fs::canonical(root_, ec);
    if (ec) {
        return std::nullopt;
    }
    fs::path file = fs::canonical(root / relativePath, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    // A symbolic link must not lead out of the folder either.
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The comparison goes by path components, so with root /data/files a file in /data/files2
    // stops at "files" and is refused.
    if (rootEnd != root.end()) {
        return std::nullopt;
    }
    return file.string();
}

// The comparison is case-sensitive: ".PNG" gets the fallback type.
std::string ContentFiles::ContentType(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    if (ext == ".zip")
        return "application/zip";
    if (ext == ".png")
        return "image/png";
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".json")
        return "application/json";
    if (ext == ".txt")
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

} // namespace server
