#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"

namespace game {

// The overlays' base: Init runs once when UIManager makes the overlay,
// Apply when UIManager::Apply asks for it. Both do nothing here.
class BaseUI : public engine::Component, public engine::TemplateBindable {
public:
    virtual void Init() {}
    virtual void Apply() {}
    void BindFields(engine::FieldBinder&) override {}
};

} // namespace game
