#pragma once

#include <functional>

namespace game {

// The tracking-consent gates. On this platform there is nothing to ask:
// every continuation runs at once and tracking reads as off.
class IDFA {
public:
    static void ConfirmShowTitle(const std::function<void()>& compAct);
    static void ConfirmShowEvent(const std::function<void()>& compAct);
    static bool CanDisplay() { return false; }
    static void OnTrackingStateCheck(const std::function<void(bool)>& onCheckAction);
};

} // namespace game
