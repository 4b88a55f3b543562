/*
 * The clock behind every tween: it splits the time it is given into delay, rounds and a position
 * within the round, and reports them through Startup, BeginRound and Apply. Advance moves a tween
 * on by frame time, while GotoElapsed seeks to an absolute time and picks Forward or Backward.
 * Callbacks may kill the tween, so Forward checks killed_ again after them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <limits>

namespace engine::detail {
namespace {

// Rounding of summed frame times must not leave a step a hair short of its end.
constexpr double kEndTolerance = 1e-6;

} // namespace

double TweenCore::FullDuration() const {
    if (IsInfinite())
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

double TweenCore::Elapsed() const {
    if (!started_)
        return delayElapsed_;
    // A completed tween stays in its last round at full position: three rounds of 2 give 2 * 2 + 2
    // = 6, plus the delay.
    return delayElapsed_ + static_cast<double>(duration) * iteration_ + roundPos_;
}

bool TweenCore::OwnersAlive() const {
    for (const auto& owner : owners) {
        if (!owner.IsAlive())
            return false;
    }
    return true;
}

void TweenCore::Fire(const std::function<void()>& callback) {
    // A callback may belong to an owner that an earlier one destroyed.
    if (callback && OwnersAlive()) {
        auto copy = callback; // the callback may replace itself
        copy();
    }
}

void TweenCore::ReleaseCallbacks() {
    // Fire runs copies, so a callback that ends its own tween is not freed
    // while it runs.
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

float TweenCore::EasedFraction(double pos) const {
    // A round of no length counts as finished, which also avoids dividing by zero.
    const float t = duration > 0.0f ? static_cast<float>(pos / duration) : 1.0f;
    // The ends are pinned, so a custom curve need not hit 0 and 1 exactly.
    if (customEase)
        return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : customEase(t));
    return EaseValue(ease, t, overshoot);
}

void TweenCore::Advance(double dt) {
    if (killed_ || complete_)
        return;
    Forward(std::max(0.0, dt), false);
    if (!killed_)
        Fire(onUpdate);
}

void TweenCore::GotoElapsed(double elapsed, bool silent) {
    if (killed_)
        return;
    const double delta = elapsed - Elapsed();
    // A move of zero still goes forward, which lets a nested tween start at its very first
    // instant. Backward takes no silent flag because rewinding fires nothing.
    if (delta >= 0.0) {
        if (complete_)
            return;
        Forward(delta, silent);
        if (!silent && !killed_)
            Fire(onUpdate);
    } else {
        Backward(-delta);
    }
}

bool TweenCore::Complete() {
    if (killed_ || IsInfinite())
        return false;
    if (!complete_)
        Forward(FullDuration() - Elapsed() + kEndTolerance, false);
    return complete_;
}

void TweenCore::Kill() {
    if (killed_)
        return;
    // Set before onKill runs, so a Kill from inside that callback returns at once.
    killed_ = true;
    Fire(onKill);
    ReleaseCallbacks();
}

void TweenCore::Forward(double dt, bool silent) {
    if (delayElapsed_ < delay) {
        const double take = std::min(dt, static_cast<double>(delay) - delayElapsed_);
        delayElapsed_ += take;
        // What the delay leaves over goes on: delay 0.5 and dt 0.7 put the tween 0.2 into its
        // first round.
        dt -= take;
        if (delayElapsed_ < delay)
            return;
    }
    if (!started_) {
        if (!OwnersAlive())
            return; // the start value belongs to an owner that is gone
        // Set before Startup and onStart, so a handle used in the callback can no longer change
        // the timing.
        started_ = true;
        Startup();
        if (!silent)
            Fire(onStart);
        if (killed_)
            return;
        BeginRound(0, true);
    }
    while (!killed_) {
        const double room = static_cast<double>(duration) - roundPos_;
        const double from = roundPos_;
        // Landing within the tolerance counts as reaching the end. With duration 1, position 0.75
        // and dt 0.5, this round plays 0.75 to 1 and the next 0 to 0.25.
        if (dt < room - kEndTolerance) {
            roundPos_ += dt;
            Apply(iteration_, from, roundPos_, silent);
            return;
        }
        dt = std::max(0.0, dt - room);
        roundPos_ = duration;
        Apply(iteration_, from, roundPos_, silent);
        if (killed_)
            return;
        // LastRound is -1 for endless loops, which iteration_ never equals.
        if (iteration_ == LastRound()) {
            complete_ = true;
            if (!silent) {
                Fire(onStepComplete);
                Fire(onComplete);
            }
            return;
        }
        if (!silent)
            Fire(onStepComplete);
        // An endless round of no length would never use up the time.
        if (duration <= 0.0f && IsInfinite())
            return;
        ++iteration_;
        roundPos_ = 0.0;
        BeginRound(iteration_, true);
    }
}

void TweenCore::Backward(double dt) {
    if (!started_)
        return;
    complete_ = false;
    while (!killed_) {
        const double from = roundPos_;
        // Landing exactly on 0 stays in this round instead of going to the end of the one before.
        if (dt <= roundPos_) {
            roundPos_ -= dt;
            Apply(iteration_, from, roundPos_, true);
            return;
        }
        dt -= roundPos_;
        roundPos_ = 0.0;
        Apply(iteration_, from, 0.0, true);
        if (iteration_ == 0) {
            // Time left over before the first round gives back the delay. started_ stays true, so
            // playing forward again repeats neither Startup nor onStart.
            delayElapsed_ = std::max(0.0, delayElapsed_ - dt);
            return;
        }
        --iteration_;
        roundPos_ = duration;
        // Passing false keeps a sequence from rewinding its steps, since this round is entered at
        // its end.
        BeginRound(iteration_, false);
    }
}

} // namespace engine::detail
