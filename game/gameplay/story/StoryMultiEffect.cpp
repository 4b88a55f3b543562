/*
 * Runs the shake, eyelid and veil effects that story cells ask for. Each effect raises its own
 * flag and lowers it from a tween callback or delayed call, and IsEffecting combines the three.
 * The duration field is shared: the shake and the eyes overwrite it, while a veil fade uses the
 * value set beforehand.
 */
#include "game/gameplay/story/StoryMultiEffect.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "engine/util/Log.h"
#include "game/gameplay/story/Eyes.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kShakeScale = 150.0f / 100.0f;
constexpr float kRestScale = 130.0f / 100.0f;

struct ShakeStrength {
    float duration;
    int vibrato;
};

// An unknown id yields duration 0, which ShakeScreen takes as no shake: it goes straight to the
// rest scale.
ShakeStrength StrengthOf(int valueId) {
    switch (valueId) {
    case 1:
        return {0.15f, 20};
    case 2:
        return {0.2f, 25};
    case 3:
        return {0.25f, 30};
    default:
        return {0.0f, 0};
    }
}

} // namespace

void StoryMultiEffect::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgBgHalfInvisible", _imgBgHalfInvisible);
    binder.Value("_speed", _speed);
    binder.Value("_fEffectDuration", _fEffectDuration);
}

void StoryMultiEffect::ShakeScreen(int valueId, engine::GameObject* target) {
    // The old shake is killed before the flag is raised, because its kill callback runs EndShake,
    // which lowers the flag and resets the scale.
    _shake.Kill();
    _isShaking = true;
    _fEffectDuration = 1.0f;
    engine::Handle<engine::GameObject> handle(target);
    if (!target) {
        _isShaking = false;
        return;
    }
    const ShakeStrength s = StrengthOf(valueId);
    target->GetTransform().SetLocalScale({kShakeScale, kShakeScale});
    target->GetTransform().SetLocalPosition({0, 0});
    if (s.duration <= 0.0f) {
        EndShake(handle);
        return;
    }
    _shake = engine::TweenShakePosition(target, s.duration, kShakeStrength, s.vibrato, 0.0f, false);
    // A started shake is ended only from here, so cutting it short also restores the rest scale of
    // 1.3 and the position. The token keeps the callback off a component that is gone.
    _shake.OnKill([this, token = Token(), handle] {
        if (!token.expired()) {
            EndShake(handle);
        }
    });
}

void StoryMultiEffect::EndShake(engine::Handle<engine::GameObject> target) {
    if (target) {
        target->GetTransform().SetLocalScale({kRestScale, kRestScale});
        target->GetTransform().SetLocalPosition({0, 0});
    }
    _isShaking = false;
}

// Value 6 opens the eyes and schedules the overlay's removal; other values close them. The overlay
// is looked up by tag first, so an open acts on the same eyelids that an earlier close left shut.
void StoryMultiEffect::Eyes(int valueId) {
    _isEyesEffecting = true;
    _fEffectDuration = 1.0f;
    engine::GameObject* overlay = engine::GameObject::FindWithTag(game::Eyes::Tag);
    if (!overlay) {
        overlay = engine::Templates::Instantiate(game::Eyes::TemplatePath, GetGameObject());
        if (overlay) {
            overlay->SetTag(game::Eyes::Tag);
        }
    }
    game::Eyes* eyes = overlay ? overlay->GetComponent<game::Eyes>() : nullptr;
    if (!eyes) {
        engine::Log::Warning(std::string("the eyelid overlay ") + game::Eyes::TemplatePath +
                             " could not be made");
        _isEyesEffecting = false;
        return;
    }
    if (valueId == kEyesOpen) {
        _eyesEnd.Kill();
        DestroyEffect(overlay, eyes->Open(1.0f));
        return;
    }
    // Closed eyes hold the auto-advance until a later open has finished.
    _eyesEnd.Kill();
    _fEffectDuration = std::max(1.0f, eyes->Close(1.0f));
}

void StoryMultiEffect::DestroyEffect(engine::GameObject* effect, float seconds) {
    // The reported duration is never shortened: with 1.0 set and 1.4 seconds asked for, it becomes
    // 1.4.
    _fEffectDuration = std::max(_fEffectDuration, seconds);
    engine::Handle<engine::GameObject> handle(effect);
    _eyesEnd = engine::TweenManager::Default().DelayedCall(
        *this, seconds,
        [this, handle] {
            _isEyesEffecting = false;
            if (handle) {
                engine::Destroy(handle.Get());
            }
            engine::Log::Info("マルチエフェクト終了");
        },
        true);
}

void StoryMultiEffect::SetHalfInvisible(int value) {
    engine::Image* veil = _imgBgHalfInvisible.Get();
    if (!veil) {
        return;
    }
    // Killing the veil's fade ends its own busy flag (through its kill callback).
    _veil.Kill();
    engine::TweenManager::Default().KillByTarget(veil);
    // Read after the kills, so a new fade starts from the alpha the last one had reached.
    engine::Color color = veil->GetColor();
    bool fade = false;
    switch (value) {
    case 10:
        color = {1, 1, 1, color.a};
        fade = true;
        break;
    case 11:
        color = {0, 0, 0, color.a};
        fade = true;
        break;
    case 12:
        color = {1, 0, 0, color.a};
        fade = true;
        break;
    case 31:
        color.a = 0.0f;
        break;
    case 48:
        color = {1, 1, 1, kVeilHalfAlpha};
        break;
    case 49:
        color = {0, 0, 0, kVeilHalfAlpha};
        break;
    case 50:
        color = {1, 0, 0, kVeilHalfAlpha};
        break;
    default:
        return;
    }
    if (!fade) {
        veil->SetColor(color);
        return;
    }
    if (IsEffecting()) {
        // Another effect runs: show the veil at once and leave its flag alone.
        color.a = kVeilFadeAlpha;
        veil->SetColor(color);
        return;
    }
    veil->SetColor(color);
    _isVeilFading = true;
    _veil = engine::TweenAlpha(veil, kVeilFadeAlpha, _fEffectDuration).SetEase(engine::Ease::Linear);
    _veil.OnKill([this, token = Token()] {
        if (!token.expired()) {
            _isVeilFading = false;
        }
    });
}

void StoryMultiEffect::StopAll() {
    _shake.Kill();
    _veil.Kill();
    _eyesEnd.Kill();
    // The eyes' delayed call has no kill callback and closed eyes have no tween at all, so their
    // flag has to be lowered by hand.
    _isShaking = _isEyesEffecting = _isVeilFading = false;
}

} // namespace game
