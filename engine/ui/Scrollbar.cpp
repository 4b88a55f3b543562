/*
 * Converts between a value from 0 to 1 and the place of a handle on its track. Setters clamp their
 * input and call UpdateVisuals, which expresses the handle through anchors so that it follows the
 * track's size. OnDrag goes the other way, from pointer to value, and ends in SetValue, which
 * notifies listeners.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

void Scrollbar::Awake() {
    Selectable::Awake();
    if (!handlePath_.empty()) {
        SetHandleRect(RectTransform::Of(GetGameObject()->Find(handlePath_)));
    }
    UpdateVisuals();
}

RectTransform* Scrollbar::HandleRect() const {
    return handle_.Get();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    handle_ = Handle<RectTransform>(handle);
    UpdateVisuals();
}

void Scrollbar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // Setting the same value again stays silent.
    if (value == value_) {
        return;
    }
    value_ = value;
    UpdateVisuals();
    onValueChanged_.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handle_.Get();
    if (!handle) {
        return;
    }
    const float v = Reversed() ? 1 - value_ : value_;
    // The handle travels only over the part it does not cover: value 0.5 and size 0.2 give 0.4 to
    // 0.6.
    const float start = v * (1 - size_);
    Vector2 min{0, 0}, max{1, 1};
    if (Vertical()) {
        min.y = start;
        max.y = start + size_;
    } else {
        min.x = start;
        max.x = start + size_;
    }
    handle->SetAnchors(min, max);
    // With no extra size or shift the handle fills exactly the span between its anchors.
    handle->SetSizeDelta({0, 0});
    handle->SetAnchoredPosition({0, 0});
}

void Scrollbar::OnDrag(PointerEventData& data) {
    const RectTransform* track = GetComponent<RectTransform>();
    if (!track || !IsInteractable()) {
        return;
    }
    const Vector2 local = track->GetTransform().InverseTransformPoint(UISystem::ScreenToWorld(data.position));
    const Rect r = track->GetRect();
    const float length = (Vertical() ? r.height : r.width) * (1 - size_);
    // A handle as long as the track has nowhere to go.
    if (length <= 0) {
        return;
    }
    const float along = Vertical() ? local.y - r.y : local.x - r.x;
    // Centres the handle on the pointer: on a track of 200 with size 0.2, a pointer at 100 gives
    // (100 - 20) / 160 = 0.5.
    float value = (along - (Vertical() ? r.height : r.width) * size_ * 0.5f) / length;
    SetValue(Reversed() ? 1 - value : value);
}

} // namespace engine
