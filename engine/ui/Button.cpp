/*
 * Pointer clicks and direct presses share one path, so both are dropped unless the button is
 * active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick_.Invoke();
    }
}

} // namespace engine
