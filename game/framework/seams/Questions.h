#pragma once

#include "game/framework/seams/Question.h"

namespace game {

// The questions many modules answer. The asker is named; the answering
// modules add their answers at start-up or while they are shown.
struct Questions {
    // Is anything covering the screens (a rectangle ad, the help overlay)?
    // Asked by the swipe back, which asks the story player (IStory) and the
    // dialog builder (DialogManager::IsExistDialog) itself.
    static Question& ScreenCovered();
    // Is the back key held (the header's back button is off)? Asked by the
    // swipe back.
    static Question& BackKeyBlocked();
    // Does anything hold back the transition rectangle ad now (My Page while
    // its social invitation is due)? Asked by the screen navigator.
    static Question& TransitionAdHeld();

    // Drops every answer (tests).
    static void ClearAll();
};

} // namespace game
