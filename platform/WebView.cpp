/*
 * Checks the address first, so a rejected page never reaches the platform's DoOpen.
 */
#include "platform/WebView.h"

#include "platform/UrlFilter.h"

namespace platform {

bool WebView::Open(const std::string& url, const ScreenMargins& margins) {
    return UrlFilter::Allow(url, "web view") && DoOpen(url, margins);
}

} // namespace platform
