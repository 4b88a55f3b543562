/*
 * Walks the system's interface addresses until one IPv4 or IPv6 entry is up, running and not
 * loopback; no traffic is sent, so it tells of a link, not of a working connection.
 */
#include "platform/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

bool DesktopReachability::IsInternetReachable() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return false;
    }
    bool reachable = false;
    for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        // An interface can be listed without an address, and reading its family would then
        // dereference null.
        if (!entry->ifa_addr) {
            continue;
        }
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                    !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return reachable;
}

} // namespace platform
