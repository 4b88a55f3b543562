/*
 * Plays the rating of an answer as a timed sequence: stamp, burst, trail to the love gauge, then
 * the gauge's climb. Show and ShowEnd both call Begin, which drops an earlier run and sets the
 * starting look, and then build _seq with StampIn and FlyTrail as shared steps. Both end in
 * Finish, which hides the object and runs the caller's action; Show gets there through the extra
 * delay in hold_. Hide breaks off midway, using the saved positions to put the trail and a moved
 * gauge back.
 */
#include "game/gameplay/chat/ResultAnimation.h"

#include "game/framework/AudioManager.h"
#include "game/framework/Utility.h"
#include "game/gameplay/chat/LimeBackEffect.h"
#include "game/gameplay/chat/LoveGauge.h"
#include "game/gameplay/overlay/Header.h"
#include "game/gameplay/overlay/MotionTweens.h"
#include "game/gameplay/overlay/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace {

// A function-local static is built on first use, so the player can be set regardless of the order
// in which other statics are initialised.
std::function<void(const std::string&)>& SoundPlayer() {
    static std::function<void(const std::string&)> player;
    return player;
}

void PlaySound(const std::string& path) {
    if (SoundPlayer()) {
        SoundPlayer()(path);
        return;
    }
    AudioManager::Instance()->PlaySEOneShot(path, nullptr, true);
}

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Corners 0 and 2 lie diagonally opposite, so their midpoint is the visual centre whatever the
// pivot is. An object without a RectTransform falls back to its position.
engine::Vector2 WorldCenter(const engine::GameObject* object) {
    if (const engine::RectTransform* rect = engine::RectTransform::Of(object)) {
        const auto corners = rect->GetWorldCorners();
        return Lerp(corners[0], corners[2], 0.5f);
    }
    return object->GetTransform().Position();
}

} // namespace

void ResultAnimation::SetSoundPlayer(std::function<void(const std::string&)> player) {
    SoundPlayer() = std::move(player);
}

void ResultAnimation::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgResult", _imgResult);
    binder.Bind("_backEffect", _backEffect);
    binder.Bind("_resultParticle", _resultParticle);
    binder.Bind("_lineParticle", _lineParticle);
}

// A good answer asks for 0 burst particles, so its burst stays empty although StampIn plays it. An
// excellent answer doubles the trail rate, 30 becoming 60, and any unlisted value is treated like
// excellent.
ResultAnimation::Style ResultAnimation::StyleOf(LimeAnswer answer) {
    switch (answer) {
    case LimeAnswer::bad:
        return {"Sounds/lime_bad", {0, 0, 0, 1}, true, 7, {0.5f, 0.5f, 0.5f, 1}, 1.0f};
    case LimeAnswer::good:
        return {"Sounds/lime_good", {1, 1, 1, 1}, false, 0, {1, 0, 0, 1}, 1.0f};
    case LimeAnswer::excellent:
    default:
        return {"Sounds/lime_ex", {1, 1, 1, 1}, true, 12, {1, 0, 0, 1}, 2.0f};
    }
}

LoveGauge* ResultAnimation::Gauge() {
    // The lookup is repeated until a gauge is found, so the header may appear later than this
    // object. A gauge given through SetGauge takes precedence while its handle is valid.
    if (!gauge_ && UIManager::IsExistUI(UI::State::Header)) {
        if (Header* header = UIManager::Get<Header>(UI::State::Header)) {
            gauge_ = header->GetLoveGauge();
        }
    }
    return gauge_.Get();
}

void ResultAnimation::SetStampScaleY(float y) {
    if (engine::Image* stamp = _imgResult.Get()) {
        stamp->GetGameObject()->GetTransform().SetLocalScale({1.0f, y});
    }
}

void ResultAnimation::Begin(LimeAnswer answer) {
    // An earlier run must be dropped here, since its completion or hold would hide the object in
    // the middle of the new run.
    _seq.Kill();
    hold_.Kill();
    _isShow = true;
    GetGameObject()->SetActive(true);
    const Style style = StyleOf(answer);
    if (engine::Image* stamp = _imgResult.Get()) {
        Utility::SetImage(*stamp, EnumToName(answer), "Davo", true);
        stamp->SetAlpha(0.0f);
    }
    SetStampScaleY(0.0f);
    PlaySound(style.sound);
    if (engine::ParticleSystem* burst = _resultParticle.Get()) {
        // When burstColored is false, the particle system keeps the colours it already has.
        if (style.burstColored) {
            burst->startColor = style.burst;
            burst->endColor = {style.burst.r, style.burst.g, style.burst.b, 0.0f};
        }
        burst->bursts = {{0.0f, style.burstCount}};
        burst->Stop(true);
    }
    if (engine::ParticleSystem* trail = _lineParticle.Get()) {
        trail->startColor = style.trail;
        trail->endColor = {style.trail.r, style.trail.g, style.trail.b, 0.0f};
        trail->rateOverTime = 30.0f * style.trailRate;
        // This is both the start of the flight and the place to which the completion and Hide
        // return the trail.
        trailStart_ = trail->GetGameObject()->GetTransform().Position();
        trail->Play();
    }
}

// The first half second is common to both variants: the stamp unfolds vertically while it fades
// in, and the burst starts when it is fully open.
void ResultAnimation::StampIn(engine::Sequence& seq) {
    engine::Image* stamp = _imgResult.Get();
    seq.Insert(0.0f, engine::TweenManager::Default().Float(*this, 0.0f, 1.0f, 0.5f,
                                                           [this](float y) { SetStampScaleY(y); }));
    if (stamp) {
        seq.Insert(0.0f, engine::TweenAlpha(stamp, 1.0f, 0.35f));
    }
    seq.InsertCallback(0.5f, [this] {
        if (engine::ParticleSystem* burst = _resultParticle.Get()) {
            burst->Play();
        }
    });
}

engine::Tween ResultAnimation::FlyTrail(float seconds) {
    engine::ParticleSystem* trail = _lineParticle.Get();
    LoveGauge* gauge = Gauge();
    if (!trail || !gauge) {
        // With nothing to move, an empty delay of the same length keeps the timing of the sequence
        // unchanged.
        return engine::TweenManager::Default().DelayedCall(*this, seconds, [] {});
    }
    engine::Transform* t = &trail->GetGameObject()->GetTransform();
    const engine::Vector2 from = trailStart_;
    // The target is measured once, when the flight is built, so the trail does not follow a gauge
    // that moves afterwards.
    const engine::Vector2 to = WorldCenter(gauge->GetGameObject());
    return engine::TweenManager::Default().Float(
        *this, 0.0f, 1.0f, seconds, [t, from, to](float k) { t->SetPosition(Lerp(from, to, k)); });
}

// Timeline in seconds: the stamp opens until 0.5, the trail flies from 0.5 to 1.5, the stamp folds
// from 1.0 to 1.5, and then the gauge climbs. The hold adds 0.75, so action runs at about 2.25,
// after the half-second climb is done.
void ResultAnimation::Show(LimeAnswer answer, float gaugeValue, std::function<void()> action) {
    Begin(answer);
    engine::Image* stamp = _imgResult.Get();
    _seq = engine::TweenManager::Default().CreateSequence(*this);
    StampIn(_seq);
    _seq.Insert(0.5f, FlyTrail(1.0f));
    if (stamp) {
        _seq.Insert(0.5f, engine::TweenAlpha(stamp, 0.0f, 0.35f));
    }
    _seq.Insert(1.0f, engine::TweenManager::Default().Float(*this, 1.0f, 0.0f, 0.5f,
                                                            [this](float y) { SetStampScaleY(y); }));
    // The lambda is mutable because it moves action on into the hold; from a const capture the
    // move would turn into a copy.
    _seq.OnComplete([this, gaugeValue, action = std::move(action)]() mutable {
        if (_isShow) {
            if (LoveGauge* gauge = Gauge()) {
                gauge->UpdateGauge(gaugeValue);
            }
        }
        if (engine::ParticleSystem* trail = _lineParticle.Get()) {
            trail->Stop();
            trail->GetGameObject()->GetTransform().SetPosition(trailStart_);
        }
        hold_ = engine::TweenManager::Default().DelayedCall(
            *this, ShowHoldSeconds, [this, action = std::move(action)] { Finish(action); }, true);
    });
}

// Timeline in seconds: stamp at 0, darkening at 1, trail from 2 to 3, climb at 3, gauge to the
// middle from 4.25 to 5.25, shake at 5.75, gauge back from 8 to 9, and lightening at 9. The
// padding ends the sequence at 10.
void ResultAnimation::ShowEnd(LimeAnswer answer, float gaugeValue, std::function<void()> action) {
    Begin(answer);
    LoveGauge* gauge = Gauge();
    engine::Transform* gaugeTransform = gauge ? &gauge->GetGameObject()->GetTransform() : nullptr;
    gaugeStart_ = gaugeTransform ? gaugeTransform->Position() : engine::Vector2{};
    // Marks the gauge as displaced, which tells Hide to restore gaugeStart_ if the run is broken
    // off.
    movedGauge_ = gauge;
    engine::Image* stamp = _imgResult.Get();
    _seq = engine::TweenManager::Default().CreateSequence(*this);
    StampIn(_seq);
    if (LimeBackEffect* back = _backEffect.Get()) {
        _seq.InsertCallback(1.0f, [back] { back->FadeIn(0.65f, 1.0f); });
    }
    _seq.Insert(2.0f, FlyTrail(1.0f));
    if (stamp) {
        _seq.Insert(2.0f, engine::TweenAlpha(stamp, 0.0f, 0.35f));
    }
    _seq.Insert(2.5f, engine::TweenManager::Default().Float(*this, 1.0f, 0.0f, 0.5f,
                                                            [this](float y) { SetStampScaleY(y); }));
    _seq.InsertCallback(3.0f, [this, gaugeValue] {
        if (_isShow) {
            if (LoveGauge* g = Gauge()) {
                g->UpdateGauge(gaugeValue);
            }
        }
        if (engine::ParticleSystem* trail = _lineParticle.Get()) {
            trail->Stop();
            trail->GetGameObject()->GetTransform().SetPosition(trailStart_);
        }
    });
    if (gaugeTransform) {
        const engine::Vector2 start = gaugeStart_;
        const engine::Vector2 middle = WorldCenter(GetGameObject());
        _seq.Insert(4.25f, engine::TweenManager::Default().Float(
                               *this, 0.0f, 1.0f, 1.0f, [gaugeTransform, start, middle](float k) {
                                   gaugeTransform->SetPosition(Lerp(start, middle, k));
                               }));
        _seq.InsertCallback(5.75f,
                            [gaugeTransform] { MotionTweens::Shake(*gaugeTransform, 1.0f, 30.0f, 25); });
        _seq.Insert(8.0f, engine::TweenManager::Default().Float(
                              *this, 0.0f, 1.0f, 1.0f, [gaugeTransform, start, middle](float k) {
                                  gaugeTransform->SetPosition(Lerp(middle, start, k));
                              }));
    }
    if (LimeBackEffect* back = _backEffect.Get()) {
        _seq.InsertCallback(9.0f, [back] { back->FadeOut(0.0f, 1.0f); });
    }
    // Fills up to the full length. Steps that end at 9 get 1 more second; without a gauge and a
    // back effect they end at 3 and get 7.
    _seq.AppendInterval(ShowEndSeconds - _seq.Duration(false) > 0 ? ShowEndSeconds - _seq.Duration(false)
                                                                  : 0.0f);
    _seq.OnComplete([this, action = std::move(action)] {
        _isShow = false;
        // The gauge is back in place by now, so a later Hide must not set its position again.
        movedGauge_ = engine::Handle<LoveGauge>();
        Finish(action);
    });
}

void ResultAnimation::Finish(std::function<void()> action) {
    // Switched off before the action runs, so an action that starts the next animation does not
    // get its object hidden again.
    GetGameObject()->SetActive(false);
    if (action) {
        action();
    }
}

void ResultAnimation::Hide() {
    _isShow = false;
    // The sequence and its completion go with it, so nothing of this
    // animation runs after the chat was left.
    _seq.Kill();
    hold_.Kill();
    for (engine::ParticleSystem* particles : {_resultParticle.Get(), _lineParticle.Get()}) {
        if (particles) {
            particles->Stop(true);
        }
    }
    if (engine::ParticleSystem* trail = _lineParticle.Get()) {
        trail->GetGameObject()->GetTransform().SetPosition(trailStart_);
    }
    if (LoveGauge* moved = movedGauge_.Get()) {
        // The shake is started from a callback and is not part of _seq, so it needs its own kill
        // before the position is restored.
        engine::TweenManager::Default().KillByTarget(moved->GetGameObject());
        moved->GetGameObject()->GetTransform().SetPosition(gaugeStart_);
        movedGauge_ = engine::Handle<LoveGauge>();
    }
    if (LimeBackEffect* back = _backEffect.Get()) {
        back->Stop();
        if (engine::Image* image = back->ImgEffect()) {
            // A fade still running would write the alpha again, so it is killed before the image
            // is made transparent.
            engine::TweenManager::Default().KillByTarget(image);
            image->SetAlpha(0.0f);
        }
    }
    GetGameObject()->SetActive(false);
}

} // namespace game
