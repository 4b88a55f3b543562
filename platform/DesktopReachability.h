#pragma once

#include "platform/Reachability.h"

namespace platform {

// Reachable while a network interface other than loopback is up and has an
// address.
class DesktopReachability : public Reachability {
public:
    bool IsInternetReachable() const override;
};

} // namespace platform
