#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/util/Owner.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::detail {

// The state and timing shared by value tweens and sequences. Time moves in
// rounds (loops) of `duration` after a `delay`; each step consumes exactly
// its share of the time it is given, so whatever is left goes on to the
// next round (or, inside a sequence, the next step).
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings (read when the tween starts).
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultBackOvershoot;
    std::function<float(float)> customEase;
    bool ignoreTimeScale = false;
    bool relative = false; // value tweens: the end is an offset from the start
    TweenId id;
    const void* targetKey = nullptr;
    std::vector<Owner> owners; // never Owner::None()

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    bool paused = false;
    bool nested = false; // driven by a sequence, not by the manager

    bool IsStarted() const { return started_; }
    bool IsComplete() const { return complete_; }
    bool IsKilled() const { return killed_; }
    bool IsInfinite() const { return loops < 0; }
    int CompletedLoops() const { return iteration_ + (complete_ ? 1 : 0); }
    // Delay plus every round; only meaningful for finite tweens.
    double FullDuration() const;
    double Elapsed() const;

    // A top-level step: forward by dt seconds.
    void Advance(double dt);
    // Moves to an absolute time in 0..FullDuration (a sequence drives its
    // children this way, forwards or backwards).
    void GotoElapsed(double elapsed, bool silent);
    // Jumps to the end, firing what lies on the way. False for endless loops.
    bool Complete();
    // Ends the tween where it stands; onKill runs once.
    void Kill();
    // Ends it without any callback.
    void Discard() {
        killed_ = true;
        ReleaseCallbacks();
    }

    // False once an owner of this tween (or of a step inside it) has ended.
    virtual bool OwnersAlive() const;
    // The first owner, for log lines.
    std::string OwnerName() const { return owners.empty() ? "no owner" : owners.front().Describe(); }
    // The eased fraction of a round for position pos.
    float EasedFraction(double pos) const;

protected:
    // Runs a callback while every owner lives.
    void Fire(const std::function<void()>& callback);
    // Drops what the callbacks captured once the tween has ended.
    void ReleaseCallbacks();
    // Reads start values when the tween first starts.
    virtual void Startup() {}
    // Shows round `iteration` moving from position `from` to `to` (0..duration).
    virtual void Apply(int iteration, double from, double to, bool silent) = 0;
    // Called when a new round begins (forward) or is re-entered from its end.
    virtual void BeginRound(int /*iteration*/, bool /*forward*/) {}

private:
    void Forward(double dt, bool silent);
    void Backward(double dt);
    int LastRound() const { return loops < 0 ? -1 : (loops < 1 ? 0 : loops - 1); }

    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    double delayElapsed_ = 0.0;
    int iteration_ = 0;
    double roundPos_ = 0.0;
};

} // namespace engine::detail
