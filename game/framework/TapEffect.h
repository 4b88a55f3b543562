#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <string>

namespace game {

// A small burst where the finger touches down, on every scene: the object
// is kept across loads and must carry a canvas above the screens. Each
// press puts one particle (a copy of its template) at the touch point; the
// particle grows, fades and removes itself.
class TapEffect : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr float kParticleSeconds = 0.4f;

    // Puts one particle at a world point.
    void Emit(engine::Vector2 world);
    int EmittedCount() const { return _emitted; }
    void SetParticleTemplate(std::string path) { _particleTemplate = std::move(path); }

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::string _particleTemplate = "Prefabs/Common/TapEffectParticle";
    int _emitted = 0;
};

} // namespace game
