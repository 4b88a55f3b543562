#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <random>
#include <vector>

namespace engine {

struct Sprite;

// A small particle system drawn in its UI rectangle's space: bursts at set
// times, a steady rate, a lifetime, a start velocity inside a cone, gravity,
// and size and colour over each particle's life. Randomness comes from a
// fixed seed, so runs repeat.
class ParticleSystem : public Graphic {
public:
    struct Burst {
        float time = 0;
        int count = 1;
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    // Settings (editor fields).
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeedMin = 100.0f, startSpeedMax = 100.0f;
    float startSize = 20.0f;
    float direction = 90.0f; // degrees, 90 = up
    float spread = 30.0f;    // cone angle either side of the direction
    Vector2 gravity;
    float rateOverTime = 0.0f;
    std::vector<Burst> bursts;
    int maxParticles = 200;
    AnimationCurve sizeOverLifetime = AnimationCurve::Constant(1.0f);
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useUnscaledTime = false;
    std::shared_ptr<Sprite> sprite;

    void Play();
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing_; }
    // Adds count particles now, at the origin of the rectangle (its pivot).
    void Emit(int count);
    void Clear() { particles_.clear(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    void Simulate(float dt);
    void SetSeed(unsigned seed) { random_.seed(seed); }

    void Draw(Renderer& renderer, float groupAlpha) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    std::mt19937 random_{12345u};
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::size_t nextBurst_ = 0;
};

} // namespace engine
