#pragma once

#include "game/gameplay/Character.h"

namespace game {

// The identifier of each kind of local notification. A notification replaces
// a pending one of the same identifier, so every kind has its own: the sale
// reminder, one per reminder day and one per character's new message.
struct NotificationIds {
    static constexpr int kTimeSaleEnd = 1;
    static constexpr int kRegularBase = 100;
    static constexpr int kNewMessageBase = 1000;

    static constexpr int Regular(int dayOffset) { return kRegularBase + dayOffset; }
    static constexpr int NewMessage(Character character) {
        return kNewMessageBase + CharacterNumber(character);
    }
};

} // namespace game
