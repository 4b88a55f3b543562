#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

// A timeline of tweens and callbacks. Each round plays the timeline from 0 to
// its length (backwards on the odd rounds of a yoyo); steps are placed by
// Append, Join and Insert and each receives exactly the part of the frame
// time that falls inside its span.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Place a step; false when the sequence has already started.
    bool Append(std::shared_ptr<TweenCore> tween);
    bool Join(std::shared_ptr<TweenCore> tween);
    bool Insert(double at, std::shared_ptr<TweenCore> tween);
    bool Prepend(std::shared_ptr<TweenCore> tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double at, std::function<void()> callback);

    bool OwnersAlive() const override;
    std::size_t StepCount() const { return steps_.size(); }

protected:
    void Apply(int iteration, double from, double to, bool silent) override;
    void BeginRound(int iteration, bool forward) override;

private:
    struct Step {
        double start = 0.0;
        double end = 0.0;
        std::shared_ptr<TweenCore> tween; // empty for a callback
        std::function<void()> callback;
        bool fired = false;
    };

    bool CanEdit() const;
    bool Place(double at, std::shared_ptr<TweenCore> tween);
    void Shift(double seconds);
    void Play(double from, double to, bool silent);
    void PlayStep(Step& step, double to, bool silent);
    double TimelinePosition(int iteration, double pos) const;

    std::vector<Step> steps_;
    double lastStart_ = 0.0; // where the last placed step begins (for Join)
};

} // namespace engine::detail
