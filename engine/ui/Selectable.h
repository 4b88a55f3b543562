#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"

#include <memory>
#include <string>

namespace engine {

class Graphic;
struct Sprite;

// The base of pressable widgets: interactable (also switched off by canvas
// groups), and a visual transition of its target graphic for the normal,
// pressed and disabled states.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted = Color::FromBytes(245, 245, 245);
        Color pressed = Color::FromBytes(200, 200, 200);
        Color disabled = Color::FromBytes(200, 200, 200, 128);
        float colorMultiplier = 1.0f;
    };
    enum class State { Normal, Pressed, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // A path below this object ("." itself), resolved at Awake (templates).
    void SetTargetGraphicPath(std::string path) { targetPath_ = std::move(path); }
    void SetPressedSprite(std::shared_ptr<Sprite> sprite) { pressedSprite_ = std::move(sprite); }
    void SetDisabledSprite(std::shared_ptr<Sprite> sprite) { disabledSprite_ = std::move(sprite); }

    State CurrentState() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Shows the current state on the target graphic.
    void ApplyTransition();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Handle<Graphic> target_;
    std::shared_ptr<Sprite> normalSprite_;
    std::shared_ptr<Sprite> pressedSprite_;
    std::shared_ptr<Sprite> disabledSprite_;
    bool normalSpriteKnown_ = false;
    std::string targetPath_;
};

} // namespace engine
