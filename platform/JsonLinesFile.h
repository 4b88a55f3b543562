#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>

namespace platform {

// Appends one compact JSON object per line to a file (its folder created on
// first write). A failed write is logged once and never stops the caller.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string path) : path_(std::move(path)) {}

    bool Append(const nlohmann::ordered_json& line);
    const std::string& Path() const { return path_; }

private:
    std::mutex mutex_;
    std::string path_;
    bool warned_ = false;
};

} // namespace platform
