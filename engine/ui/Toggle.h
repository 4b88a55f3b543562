#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine {

class Graphic;

// An on/off switch: a click flips it; its check graphic shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    // Raises OnValueChanged when the value changes (unless silently).
    void SetIsOn(bool value, bool notify = true);
    Graphic* CheckGraphic() const { return check_.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    // A path below this object, resolved at Awake (templates).
    void SetCheckGraphicPath(std::string path) { checkPath_ = std::move(path); }
    UIEvent<bool>& OnValueChanged() { return onValueChanged_; }
    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void ShowCheck();
    std::string checkPath_;

    bool isOn_ = false;
    Handle<Graphic> check_;
    UIEvent<bool> onValueChanged_;
};

} // namespace engine
