/*
 * Emits, moves and draws short-lived particles in the object's local space. Update passes the
 * chosen delta time to Simulate, which ages and removes the existing particles first, then
 * advances the clock and emits from bursts and the steady rate. Draw turns each particle into a
 * sprite quad. Play resets the clock but leaves live particles alone, and after Stop those left
 * simply run out unless they are cleared.
 */
#include "engine/ui/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void ParticleSystem::Awake() {
    Graphic::Awake();
    SetRaycastTarget(false);
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // Simulate walks the bursts with one index and stops at the first that is not yet due, so they
    // must be in time order.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        particles_.clear();
    }
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // At maxParticles the rest of the request is dropped.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The random term runs from -1 to 1, so direction 90 with spread 30 gives angles from 60
        // to 120 degrees.
        const float angle =
            (direction + (unit(random_) * 2 - 1) * spread) * std::numbers::pi_v<float> / 180.0f;
        const float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * unit(random_);
        particles_.push_back({{}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0.0f, startLifetime});
    }
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (playing_ || !particles_.empty()) {
        SceneChanges::Note(); // particles move every frame
    }
    // Velocity is updated before position, so gravity acts within the same step. Particles emitted
    // further down miss this loop and keep age 0 until the next step.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) {
        return;
    }
    const float before = time_;
    time_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) {
        if (bursts[nextBurst_].time >= before || before == 0) {
            Emit(bursts[nextBurst_].count);
        }
        ++nextBurst_;
    }
    // Fractions carry over: rate 25 with a 0.1 s step makes 2.5, so 2 are emitted and 0.5 stays.
    // Particles refused at the cap are paid off too, so no backlog builds up.
    emitDebt_ += rateOverTime * dt;
    const int due = static_cast<int>(emitDebt_);
    if (due > 0) {
        Emit(due);
        emitDebt_ -= static_cast<float>(due);
    }
    if (time_ >= duration) {
        if (looping) {
            // The lower bound keeps a zero duration from becoming a zero divisor, which would make
            // the clock NaN.
            time_ = std::fmod(time_, std::max(duration, 0.0001f));
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Draw(Renderer& renderer, float groupAlpha) {
    const RectTransform* rt = GetRectTransform();
    if (!rt || particles_.empty()) {
        return;
    }
    const Affine2D m = GetTransform().LocalToWorld();
    for (const Particle& p : particles_) {
        // A lifetime of zero counts as fully lived, which avoids dividing by zero.
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        const float size = startSize * sizeOverLifetime.Evaluate(life);
        if (size <= 0) {
            continue;
        }
        Color c = Color::Lerp(startColor, endColor, life) * GetColor() * Tint();
        c.a *= groupAlpha;
        const float h = size * 0.5f;
        SpriteDraw draw;
        draw.sprite = sprite.get();
        draw.rect = {0, 0, size, size};
        // Mapping the top-left, top-right and bottom-left corners through the world transform lets
        // each quad follow the object's rotation and scale.
        draw.transform = ScreenTransform::MapRect(
            draw.rect, UISystem::WorldToScreen(m.TransformPoint({p.position.x - h, p.position.y + h})),
            UISystem::WorldToScreen(m.TransformPoint({p.position.x + h, p.position.y + h})),
            UISystem::WorldToScreen(m.TransformPoint({p.position.x - h, p.position.y - h})));
        draw.color = {c.r, c.g, c.b, c.a};
        renderer.DrawSprite(draw);
    }
}

} // namespace engine
