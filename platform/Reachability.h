#pragma once

namespace platform {

// Whether the device has a way to the internet at all (not whether a given
// server answers).
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsInternetReachable() const = 0;
};

} // namespace platform
