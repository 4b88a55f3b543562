#pragma once

#include <string>

namespace platform {

// Opens an address with the desktop's handler for it (the browser, the mail
// program) through SDL. Callers check outside links with UrlFilter first.
class DesktopLinkOpener {
public:
    static bool Open(const std::string& url);
};

} // namespace platform
