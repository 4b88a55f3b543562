#pragma once

#include <optional>
#include <string>

namespace server {

// The content server: content-set archives, single files and house-ad
// pictures from one folder. A request path can only name a regular file
// inside that folder.
class ContentFiles {
public:
    explicit ContentFiles(std::string root) : root_(std::move(root)) {}

    const std::string& Root() const { return root_; }
    // The file's full path, or nothing for a name that leaves the folder, is
    // hidden, or does not exist.
    std::optional<std::string> Resolve(const std::string& relativePath) const;
    static std::string ContentType(const std::string& path);

private:
    std::string root_;
};

} // namespace server
