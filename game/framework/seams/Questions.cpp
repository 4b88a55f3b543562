/*
 * Keeps each question in a function-local static, built on the first call and shared by later
 * ones, so modules can add answers during start-up whatever the initialisation order.
 */
#include "game/framework/seams/Questions.h"

namespace game {

Question& Questions::ScreenCovered() {
    static Question question("Questions::ScreenCovered");
    return question;
}
Question& Questions::BackKeyBlocked() {
    static Question question("Questions::BackKeyBlocked");
    return question;
}
Question& Questions::TransitionAdHeld() {
    static Question question("Questions::TransitionAdHeld");
    return question;
}

void Questions::ClearAll() {
    ScreenCovered().Clear();
    BackKeyBlocked().Clear();
    TransitionAdHeld().Clear();
}

} // namespace game
