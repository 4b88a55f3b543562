#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A pressable button: a click (press and release over it, without a drag)
// raises OnClick while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& OnClick() { return onClick_; }
    void OnPointerClick(PointerEventData& data) override;
    // Clicks as a tap would (script driver, keyboard).
    void Press();

private:
    UIEvent<> onClick_;
};

} // namespace engine
