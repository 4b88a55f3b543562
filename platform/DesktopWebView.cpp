/*
 * Passes the page to the system browser and counts it as open only if that succeeded.
 */
#include "platform/DesktopWebView.h"

#include "platform/DesktopLinkOpener.h"

namespace platform {

bool DesktopWebView::DoOpen(const std::string& url, const ScreenMargins& margins) {
    (void)margins;
    open_ = DesktopLinkOpener::Open(url);
    return open_;
}

} // namespace platform
