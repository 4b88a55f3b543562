#pragma once

#include <string>

namespace platform {

// The system share sheet for a text, a link and an image file.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // link and imagePath may be empty.
    virtual void Share(const std::string& text, const std::string& link, const std::string& imagePath) = 0;
};

} // namespace platform
