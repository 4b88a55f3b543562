#pragma once

#include "platform/ScreenMargins.h"

#include <string>

namespace platform {

// The in-app web view that shows one page within margins of the screen.
// Only http and https pages are opened.
class WebView {
public:
    virtual ~WebView() = default;

    // False (and nothing opened) for a page that is not an http or https address.
    bool Open(const std::string& url, const ScreenMargins& margins);
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

protected:
    virtual bool DoOpen(const std::string& url, const ScreenMargins& margins) = 0;
};

} // namespace platform
