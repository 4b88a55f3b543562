#pragma once

#include "platform/WebView.h"

namespace platform {

// The desktop has no embedded browser: the page opens in the system browser
// and the view counts as open until the game closes it.
class DesktopWebView : public WebView {
public:
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }

protected:
    bool DoOpen(const std::string& url, const ScreenMargins& margins) override;

private:
    bool open_ = false;
};

} // namespace platform
