#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace game {

// The story's extra effects: a screen shake, eyelids that close and open,
// and a coloured veil. Each keeps its own busy flag while it runs; the story
// player's auto-advance waits until all are down.
class StoryMultiEffect : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr float kShakeStrength = 50.0f;
    static constexpr float kVeilFadeAlpha = 0.7f;
    static constexpr float kVeilHalfAlpha = 0.5f;
    static constexpr int kEyesOpen = 6;

    void ShakeScreen(int valueId, engine::GameObject* target);
    void Eyes(int valueId);
    void DestroyEffect(engine::GameObject* effect, float seconds);
    void SetHalfInvisible(int value);

    bool IsEffecting() const { return _isShaking || _isEyesEffecting || _isVeilFading; }
    float EffectDuration() const { return _fEffectDuration; }
    void SetEffectDuration(float seconds) { _fEffectDuration = seconds; }
    engine::Image* Veil() const { return _imgBgHalfInvisible.Get(); }
    // Ends every running effect of this story at once (the player's close).
    void StopAll();

    void BindFields(engine::FieldBinder& binder) override;

private:
    void EndShake(engine::Handle<engine::GameObject> target);

    engine::Handle<engine::Image> _imgBgHalfInvisible;
    float _speed = 1.0f;
    float _fEffectDuration = 0.5f;
    bool _isShaking = false;
    bool _isEyesEffecting = false;
    bool _isVeilFading = false;
    engine::Tween _shake;
    engine::Tween _veil;
    engine::Tween _eyesEnd;
};

} // namespace game
