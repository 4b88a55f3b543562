#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

#include <string>

namespace engine {
class ParticleSystem;
} // namespace engine

namespace game {

// A sparkle where the finger touches down, on every scene: the object is
// kept across loads and must carry a canvas above the screens. Each press
// moves the particle system to the touch point and emits one particle; its
// lifetime, size and colour over life come from the particle template.
class TapEffect : public engine::Component, public engine::TemplateBindable {
public:
    // The lifetime the built-in particle template gives.
    static constexpr float kParticleSeconds = 0.4f;

    // Puts one particle at a world point.
    void Emit(engine::Vector2 world);
    int EmittedCount() const { return _emitted; }
    // The template made when no particle system is bound ("tapEffect").
    void SetParticleTemplate(std::string path) { _particleTemplate = std::move(path); }
    // Null until a system is bound or made from the template.
    engine::ParticleSystem* GetParticleSystem() const;

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ParticleSystem* EnsureSystem();

    engine::Handle<engine::ParticleSystem> tapEffect;
    std::string _particleTemplate = "Prefabs/Common/TapEffectParticle";
    bool _templateFailed = false;
    int _emitted = 0;
};

} // namespace game
