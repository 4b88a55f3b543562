#pragma once

#include "game/gameplay/LimeAnswer.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class ParticleSystem;
} // namespace engine

namespace game {

class LimeBackEffect;
class LoveGauge;

// The rating stamp after an answer: the stamp with its sound, a burst, a
// trail that flies to the gauge and then the gauge's climb. The ending
// variant also darkens the chat and shows the gauge big in the middle.
class ResultAnimation : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr float ShowSeconds = 1.5f;
    static constexpr float ShowHoldSeconds = 0.75f;
    static constexpr float ShowEndSeconds = 10.0f;

    struct Style {
        const char* sound;
        engine::Color burst;
        bool burstColored;
        int burstCount;
        engine::Color trail;
        float trailRate;
    };
    static Style StyleOf(LimeAnswer answer);
    // Plays a one-shot effect. Default: the sound player.
    static void SetSoundPlayer(std::function<void(const std::string&)> player);

    void Show(LimeAnswer answer, float gaugeValue, std::function<void()> action);
    void ShowEnd(LimeAnswer answer, float gaugeValue, std::function<void()> action);
    // Ends the animation at once: no gauge move and no action follow.
    void Hide();
    bool IsShow() const { return _isShow; }
    // The gauge this animation moves (the header's unless set).
    void SetGauge(LoveGauge* gauge) { gauge_ = gauge; }

    void BindFields(engine::FieldBinder& binder) override;

private:
    void Begin(LimeAnswer answer);
    LoveGauge* Gauge();
    void StampIn(engine::Sequence& seq);
    engine::Tween FlyTrail(float seconds);
    void SetStampScaleY(float y);
    void Finish(std::function<void()> action);

    engine::Handle<engine::Image> _imgResult;
    engine::Handle<LimeBackEffect> _backEffect;
    engine::Handle<engine::ParticleSystem> _resultParticle;
    engine::Handle<engine::ParticleSystem> _lineParticle;
    engine::Handle<LoveGauge> gauge_;
    engine::Handle<LoveGauge> movedGauge_;
    bool _isShow = false;
    engine::Sequence _seq;
    engine::Tween hold_;
    engine::Vector2 trailStart_;
    engine::Vector2 gaugeStart_;
};

} // namespace game
