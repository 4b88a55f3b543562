#pragma once

#include <functional>

namespace game {

// The data transfer client (backend): a check before a point request. Unregistered: the neutral
// answers below.
class ITransferCheck {
public:
    virtual ~ITransferCheck() = default;
    // Runs continuation once the check is done; without a check at once.
    virtual void CheckInheritancedRequest(bool check, bool autoClose, std::function<void()> continuation) {
        (void)check;
        (void)autoClose;
        if (continuation) {
            continuation();
        }
    }
};

} // namespace game
