#pragma once

#include "platform/ShareSheet.h"

#include <string>

namespace platform {

// Shares on the desktop: each share becomes a folder under "shares" in the
// data folder with its text (and link) and a copy of the image, and the text
// goes to the clipboard when a video subsystem is up.
class DesktopShareSheet : public ShareSheet {
public:
    DesktopShareSheet();
    explicit DesktopShareSheet(std::string folder) : folder_(std::move(folder)) {}

    void Share(const std::string& text, const std::string& link, const std::string& imagePath) override;

    const std::string& Folder() const { return folder_; }
    // The folder the last share was written to ("" before any, or on failure).
    const std::string& LastShare() const { return lastShare_; }

private:
    std::string folder_;
    std::string lastShare_;
    int count_ = 0;
};

} // namespace platform
