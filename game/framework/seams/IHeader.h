#pragma once

#include "game/framework/ScreenState.h"

namespace game {

// The header bar over the screens (gameplay), refreshed by the screen navigator. Unregistered: the
// neutral answers below.
class IHeader {
public:
    virtual ~IHeader() = default;
    // A change without a slide (or at the end of a fade).
    virtual void UpdateUI(ScreenState current) { (void)current; }
    // A slide from prev to current.
    virtual void FadeUI(ScreenState prev, ScreenState current) {
        (void)prev;
        (void)current;
    }
};

} // namespace game
