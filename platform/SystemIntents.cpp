/*
 * Puts the web address check in front of the platform's own calls, so a rejected url never reaches
 * them.
 */
#include "platform/SystemIntents.h"

#include "platform/UrlFilter.h"

namespace platform {

bool SystemIntents::OpenStorePage(const std::string& url) {
    return UrlFilter::Allow(url, "store page") && DoOpenStorePage(url);
}

bool SystemIntents::OpenLink(const std::string& url) {
    return UrlFilter::Allow(url, "link") && DoOpenLink(url);
}

} // namespace platform
