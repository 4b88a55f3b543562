#pragma once

#include <functional>

namespace game {

// The daily login bonus (gameplay), for the home screen's start-up chain and
// the end of the tutorial. Unregistered: the neutral answers below.
class ILoginBonus {
public:
    virtual ~ILoginBonus() = default;
    // The bonus is due (a new day, or a pending movie step that can be taken).
    virtual bool CanShow() { return false; }
    // Opens the panel; onClosed runs after it closed and the roster's notices.
    virtual void Show(std::function<void()> onClosed) {
        if (onClosed) {
            onClosed();
        }
    }
};

} // namespace game
