#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

namespace app {

// Drives the demo screen: stacks the list rows, counts taps on the tap
// button and keeps the other button shown pressed.
class DemoController : public engine::Component, public engine::TemplateBindable {
public:
    void BindFields(engine::FieldBinder& binder) override;
    int Taps() const { return taps_; }

protected:
    void Start() override;

private:
    engine::Button* _btnTap = nullptr;
    engine::Button* _btnPressed = nullptr;
    engine::Text* _txtCount = nullptr;
    engine::ScrollRect* _scroll = nullptr;
    engine::RectTransform* _content = nullptr;
    std::vector<engine::RectTransform*> _rows;
    float _rowHeight = 110.0f;
    int taps_ = 0;
};

} // namespace app
