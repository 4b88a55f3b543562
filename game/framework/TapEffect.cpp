#include "game/framework/TapEffect.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"

namespace game {

void TapEffect::BindFields(engine::FieldBinder& binder) {
    binder.Bind("tapEffect", tapEffect, false);
    binder.Value("_particleTemplate", _particleTemplate);
}

void TapEffect::Awake() {
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

// On the press itself, not every frame the finger stays down.
void TapEffect::Update() {
    if (engine::EventSystem::PointerDownThisFrame()) {
        Emit(engine::UISystem::ScreenToWorld(engine::EventSystem::PointerPosition()));
    }
}

engine::ParticleSystem* TapEffect::GetParticleSystem() const {
    return tapEffect.Get();
}

// One system for every tap, made on first use; a template that cannot be
// made is reported once and the taps stay silent.
engine::ParticleSystem* TapEffect::EnsureSystem() {
    if (tapEffect || _templateFailed) {
        return tapEffect.Get();
    }
    engine::GameObject* object = engine::Templates::Instantiate(_particleTemplate, GetGameObject());
    engine::ParticleSystem* system = object ? object->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!system) {
        engine::Log::Error("TapEffect: no particle system in " + _particleTemplate);
        if (object) {
            engine::Destroy(object);
        }
        _templateFailed = true;
        return nullptr;
    }
    tapEffect = engine::Handle<engine::ParticleSystem>(system);
    return system;
}

void TapEffect::Emit(engine::Vector2 world) {
    engine::ParticleSystem* system = EnsureSystem();
    if (!system) {
        return;
    }
    system->GetTransform().SetPosition(world);
    system->Emit(1);
    ++_emitted;
}

} // namespace game
