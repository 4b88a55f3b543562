/*
 * Flips a boolean on a click and enables or disables a check graphic to match. Clicks and direct
 * calls both go through SetIsOn, which updates the graphic before it raises the event, so
 * listeners find the new state already shown.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    if (!checkPath_.empty()) {
        GameObject* object = GetGameObject()->Find(checkPath_);
        // A path that finds nothing clears the check graphic.
        SetCheckGraphic(object ? object->GetComponent<Graphic>() : nullptr);
    }
}

void Toggle::SetIsOn(bool value, bool notify) {
    // An equal value stops here, so a listener that sets the same value again does not cause
    // another event.
    if (value == isOn_) {
        return;
    }
    isOn_ = value;
    ShowCheck();
    if (notify) {
        onValueChanged_.Invoke(isOn_);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check_ = Handle<Graphic>(graphic);
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* g = check_.Get()) {
        g->SetEnabled(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

} // namespace engine
