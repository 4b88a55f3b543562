#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

// The full-screen special illustration, closed by its button.
class SpecialIllust : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/Friend/SpecialIllust";
    static SpecialIllust* Create(int charaNum);
    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::Image> _imgIllust;
    engine::Handle<engine::Button> _btnClose;
};

} // namespace game
