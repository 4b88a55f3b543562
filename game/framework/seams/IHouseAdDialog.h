#pragma once

#include <functional>

namespace game {

// The house-ad dialog of the first home show, with its common display cap.
// Unregistered: it never shows.
class IHouseAdDialog {
public:
    virtual ~IHouseAdDialog() = default;
    virtual bool CheckDisplayHouseAd() { return false; }
    // closed runs when the dialog closes.
    virtual void ShowHouseAdDialog(std::function<void()> closed) { (void)closed; }
};

} // namespace game
