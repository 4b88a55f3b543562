#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine {

class RectTransform;

// A scroll bar: value 0..1 along its direction and a handle whose share of
// the track is size. Dragging the handle sets the value; a scroll view
// linked to it keeps both in step.
class Scrollbar : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return size_; }
    void SetSize(float size);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* HandleRect() const;
    void SetHandleRect(RectTransform* handle);
    void SetHandleRectPath(std::string path) { handlePath_ = std::move(path); }
    UIEvent<float>& OnValueChanged() { return onValueChanged_; }

    void OnDrag(PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void UpdateVisuals();
    bool Vertical() const {
        return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    }
    bool Reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float value_ = 0;
    float size_ = 0.2f;
    Direction direction_ = Direction::BottomToTop;
    Handle<RectTransform> handle_;
    std::string handlePath_;
    UIEvent<float> onValueChanged_;
};

} // namespace engine
