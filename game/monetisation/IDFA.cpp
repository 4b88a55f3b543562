/*
 * Runs the consent gates' continuations within the same call, reporting tracking as false; an
 * empty callback is skipped.
 */
#include "game/monetisation/IDFA.h"

namespace game {

void IDFA::ConfirmShowTitle(const std::function<void()>& compAct) {
    if (compAct) {
        compAct();
    }
}

void IDFA::ConfirmShowEvent(const std::function<void()>& compAct) {
    if (compAct) {
        compAct();
    }
}

void IDFA::OnTrackingStateCheck(const std::function<void(bool)>& onCheckAction) {
    if (onCheckAction) {
        onCheckAction(false);
    }
}

} // namespace game
