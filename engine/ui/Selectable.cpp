/*
 * Keeps a target graphic's look in step with whether the control is normal, pressed or disabled.
 * Pointer events and setters change the flags and then call ApplyTransition, which derives the
 * state afresh and applies a tint or a sprite. LateUpdate repeats this to catch changes that
 * arrive without a call here, such as a canvas group's.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    if (!targetPath_.empty()) {
        GameObject* object = targetPath_ == "." ? GetGameObject() : GetGameObject()->Find(targetPath_);
        target_ = Handle<Graphic>(object ? object->GetComponent<Graphic>() : nullptr);
    }
    // Also covers a path that led to no graphic; a target set earlier is kept when the path is
    // empty.
    if (!target_) {
        target_ = Handle<Graphic>(GetComponent<Graphic>());
    }
}

Graphic* Selectable::TargetGraphic() const {
    return target_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = Handle<Graphic>(graphic);
    // The new graphic's own sprite must be captured before any swap.
    normalSpriteKnown_ = false;
    ApplyTransition();
}

void Selectable::OnEnable() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Keeps the control from coming back pressed when it is enabled again.
    pressed_ = false;
    ApplyTransition();
}

void Selectable::LateUpdate() {
    ApplyTransition();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) {
        pressed_ = false;
    }
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Evaluate(GetGameObject()).interactable;
}

Selectable::State Selectable::CurrentState() const {
    // Disabled wins over a press that is still held.
    if (!IsInteractable()) {
        return State::Disabled;
    }
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        pressed_ = true;
        ApplyTransition();
    }
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* graphic = target_.Get();
    if (!graphic) {
        return;
    }
    const State state = CurrentState();
    if (transition_ == Transition::ColorTint) {
        Color c = state == State::Pressed    ? colors_.pressed
                  : state == State::Disabled ? colors_.disabled
                                             : colors_.normal;
        // The multiplier scales alpha as well, so 2 turns an alpha of 0.5 into 1.
        c = {c.r * colors_.colorMultiplier, c.g * colors_.colorMultiplier, c.b * colors_.colorMultiplier,
             c.a * colors_.colorMultiplier};
        graphic->SetTint(c);
    } else if (transition_ == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(graphic);
        if (!image) {
            return;
        }
        // Captured once, before the first swap; afterwards this sprite is restored in the normal
        // state, even over one set on the image from elsewhere.
        if (!normalSpriteKnown_) {
            normalSprite_ = image->GetSprite();
            normalSpriteKnown_ = true;
        }
        // A state without its own sprite shows the normal one.
        std::shared_ptr<Sprite> wanted = normalSprite_;
        if (state == State::Pressed && pressedSprite_) {
            wanted = pressedSprite_;
        } else if (state == State::Disabled && disabledSprite_) {
            wanted = disabledSprite_;
        }
        if (image->GetSprite() != wanted) {
            image->SetSprite(wanted);
        }
    }
}

} // namespace engine
