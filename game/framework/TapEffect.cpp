#include "game/framework/TapEffect.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace game {

void TapEffect::BindFields(engine::FieldBinder& binder) {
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

void TapEffect::Emit(engine::Vector2 world) {
    engine::GameObject* particle = engine::Templates::Instantiate(_particleTemplate, GetGameObject());
    if (!particle) {
        return;
    }
    ++_emitted;
    particle->GetTransform().SetPosition(world);
    engine::CanvasGroup* group = particle->GetComponent<engine::CanvasGroup>();
    if (!group) {
        group = particle->AddComponent<engine::CanvasGroup>();
    }
    group->SetBlocksRaycasts(false);
    engine::Handle<engine::GameObject> h(particle);
    engine::TweenManager::Default()
        .Float(0.0f, 1.0f, kParticleSeconds,
               [h](float t) {
                   if (!h) {
                       return;
                   }
                   const float scale = 0.6f + 0.8f * t;
                   h->GetTransform().SetLocalScale({scale, scale});
                   if (auto* g = h->GetComponent<engine::CanvasGroup>()) {
                       g->SetAlpha(1.0f - t);
                   }
               })
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .SetLink(*particle)
        .OnComplete([h] {
            if (h) {
                engine::Destroy(h.Get());
            }
        });
}

} // namespace game
