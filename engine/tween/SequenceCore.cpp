/*
 * Builds a timeline of steps with start and end times, then plays it on the clock inherited from
 * TweenCore. That clock calls BeginRound and Apply; Apply maps the round position onto the
 * timeline and Play hands each step it touches its own local time. Edits keep duration and
 * lastStart_ up to date and are refused once the clock has started.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {

// The clock multiplies duration by the rounds played, so a length that changed midway would move
// the current position.
bool SequenceCore::CanEdit() const {
    if (IsStarted() || IsKilled()) {
        Log::Warning("Tween: a sequence cannot change once it has started");
        return false;
    }
    return true;
}

// A step's span includes the tween's delay and loops, and duration only grows here. With a
// duration of 2, a tween of delay 0.5 and length 1 placed at 1 ends at 2.5, which becomes the new
// duration.
bool SequenceCore::Place(double at, std::shared_ptr<TweenCore> tween) {
    if (!CanEdit())
        return false;
    if (!tween || tween->IsKilled() || tween->nested || tween->IsStarted() || tween.get() == this) {
        Log::Warning("Tween: only a fresh, unused tween can join a sequence");
        return false;
    }
    // An infinite length would make the step's end and the whole sequence infinite, so this comes
    // before FullDuration is read.
    if (tween->IsInfinite()) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        tween->loops = 1;
    }
    at = std::max(0.0, at);
    tween->nested = true;
    Step step;
    step.start = at;
    step.end = at + tween->FullDuration();
    step.tween = std::move(tween);
    duration = static_cast<float>(std::max<double>(duration, step.end));
    lastStart_ = at;
    steps_.push_back(std::move(step));
    return true;
}

bool SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
    // Starts after the latest end so far, which need not belong to the step placed last.
    return Place(duration, std::move(tween));
}

bool SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
    return Place(lastStart_, std::move(tween));
}

bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    return Place(at, std::move(tween));
}

bool SequenceCore::Prepend(std::shared_ptr<TweenCore> tween) {
    if (!CanEdit() || !tween)
        return false;
    // An endless tween counts as one round, matching what Place will turn it into. The others move
    // first: a step at 0..2 goes to 1.5..3.5 when a tween of 1.5 is prepended.
    const double length = tween->IsInfinite() ? tween->delay + tween->duration : tween->FullDuration();
    Shift(length);
    if (!Place(0.0, std::move(tween))) {
        Shift(-length);
        return false;
    }
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanEdit())
        return false;
    // An interval stores no step; it only lengthens the timeline. A Join that follows lands at the
    // start of the gap.
    lastStart_ = duration;
    duration += static_cast<float>(std::max(0.0, seconds));
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanEdit())
        return false;
    Shift(std::max(0.0, seconds));
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration, std::move(callback));
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanEdit())
        return false;
    Step step;
    // A callback has no length, but one set beyond the end still stretches the sequence.
    step.start = step.end = std::max(0.0, at);
    step.callback = std::move(callback);
    duration = static_cast<float>(std::max<double>(duration, step.end));
    lastStart_ = step.start;
    steps_.push_back(std::move(step));
    return true;
}

void SequenceCore::Shift(double seconds) {
    for (auto& step : steps_) {
        step.start += seconds;
        step.end += seconds;
    }
    lastStart_ += seconds;
    duration = static_cast<float>(std::max(0.0, duration + seconds));
}

bool SequenceCore::OwnersAlive() const {
    if (!TweenCore::OwnersAlive())
        return false;
    // Nested sequences check their own steps in turn. Play asks this before each step, so one
    // ended owner stops the whole timeline.
    return std::all_of(steps_.begin(), steps_.end(),
                       [](const Step& step) { return !step.tween || step.tween->OwnersAlive(); });
}

// The position is mirrored before easing, so a yoyo retraces the same curve on its way back. With
// a duration of 4, position 1 of round 1 becomes 3.
double SequenceCore::TimelinePosition(int iteration, double pos) const {
    if (loopType == LoopType::Yoyo && iteration % 2 == 1)
        pos = duration - pos;
    if (duration <= 0.0f || (ease == Ease::Linear && !customEase))
        return pos;
    return static_cast<double>(EasedFraction(pos)) * duration;
}

void SequenceCore::Apply(int iteration, double from, double to, bool silent) {
    Play(TimelinePosition(iteration, from), TimelinePosition(iteration, to), silent);
}

void SequenceCore::BeginRound(int iteration, bool forward) {
    // Incremental loops rewind just as Restart does. The rewind marks callbacks as fired, so it
    // has to come before the flags are reset below.
    if (forward && iteration > 0 && loopType != LoopType::Yoyo) {
        // Restart: every step goes back to its start before the round plays.
        Play(duration, 0.0, true);
    }
    // A yoyo turns where the last round ended: a callback there has just run.
    const bool turning = forward && iteration > 0 && loopType == LoopType::Yoyo;
    // Round 1 of a yoyo turns at the end of the timeline and round 2 at 0. Without the mark, a
    // callback lying there would run twice.
    const double turn = TimelinePosition(iteration, 0.0);
    for (auto& step : steps_)
        step.fired = turning && !step.tween && std::abs(step.start - turn) < 1e-6;
}

// A tween goes to its part of the time; a callback fires once.
void SequenceCore::PlayStep(Step& step, double to, bool silent) {
    if (step.tween) {
        // The clamp puts a tween that the frame passes completely exactly on its end, or on 0 when
        // rewinding.
        step.tween->GotoElapsed(std::clamp(to - step.start, 0.0, step.end - step.start), silent);
    } else if (!step.fired) {
        // A silent pass uses the callback up too, until the next BeginRound.
        step.fired = true;
        if (!silent && step.callback && OwnersAlive()) {
            auto callback = step.callback;
            callback();
        }
    }
}

void SequenceCore::Play(double from, double to, bool silent) {
    // Steps are visited by index: a callback may kill the sequence.
    if (to >= from) {
        for (std::size_t i = 0; i < steps_.size() && !IsKilled() && OwnersAlive(); ++i) {
            Step& step = steps_[i];
            // Both ends are inclusive, so a step may be visited again at its border; a completed
            // tween or a fired callback ignores that. Moving from 0.9 to 1.1 finishes a step at
            // 0..1 and takes one at 1..2 to 0.1.
            if (step.start > to || step.end < from)
                continue;
            PlayStep(step, to, silent);
        }
        return;
    }
    // Rewinding goes in reverse order of placement, so where two tweens write the same value the
    // one placed first has the last word.
    for (std::size_t n = steps_.size(); n > 0 && !IsKilled() && OwnersAlive(); --n) {
        Step& step = steps_[n - 1];
        if (step.start > from || step.end < to)
            continue;
        PlayStep(step, to, silent);
    }
}

} // namespace engine::detail
