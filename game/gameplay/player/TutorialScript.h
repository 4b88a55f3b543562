#pragma once

#include "game/gameplay/Tutorial.h"

namespace game {

// The five-step first-run tutorial: the nickname, the first message, the
// first answer, the heart help and the end. Input is blocked by the screen
// fade's blocking image while a step waits; a step whose dialog cannot be
// opened is logged and passed, so the tutorial never sticks.
class TutorialScript {
public:
    static constexpr float kNextDelay = 0.125f;
    static constexpr float kBlockSeconds = 1.0f;
    static constexpr float kHomeFade = 0.1f;

    static void TutorialStart(Tutorial step);
    static bool IsNextTutorial(Tutorial step);
    static void TutorialNext();
    // Marks the end, sends the tutorial-complete event and starts the 48-hour sale.
    static void TutorialFinish();
    // Taps are caught by the screen fade's blocking image (the one way input is blocked).
    static void BlockInput(bool block);
    static bool IsInputBlocked();

private:
    static void StartNameChange();
    static void StartNewMessage();
    static void StartMessageSend();
    static void StartHomeHelp();
    static void StartEnd();
    static void Later(float seconds, void (*step)());
};

} // namespace game
