#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

// A chat photo enlarged over everything; its close button removes it.
class LimeImageZoom : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/Davo/LimeImageZoom";
    static constexpr const char* CanvasTag = "DialogCanvas";

    // Null when there is no dialog canvas or no such photo.
    static LimeImageZoom* Create(int num);

    engine::Image* ImgZoom() const { return _imgZoom.Get(); }
    void Close();
    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::Image> _imgZoom;
    engine::Handle<engine::Button> _btnClose;
};

} // namespace game
