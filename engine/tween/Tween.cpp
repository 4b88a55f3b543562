/*
 * Implements the handle: setters write straight into the shared core and queries read from it.
 * Editable admits a core that is not killed, and Timing further demands one that is neither
 * started nor nested. A setter that is refused still returns the handle, so chains never break.
 * Ending a nested tween is left to its sequence.
 */
#include "engine/tween/Tween.h"

#include "engine/util/Log.h"

namespace engine {

detail::TweenCore* Tween::Editable() const {
    if (!core_ || core_->IsKilled())
        return nullptr;
    return core_.get();
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* core = Editable()) {
        core->ease = ease;
        // EasedFraction prefers a custom curve, so a leftover one would hide the named ease.
        core->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    SetEase(ease);
    if (auto* core = Editable())
        core->overshoot = overshoot;
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    // The named ease stays stored, and an empty function brings it back into use.
    if (auto* core = Editable())
        core->customEase = std::move(curve);
    return *this;
}

// Delay and loops feed Elapsed and the step's span in a sequence, so both must be fixed before
// either is in use. A started tween is refused without a log line.
detail::TweenCore* Tween::Timing() const {
    auto* core = Editable();
    if (!core || core->IsStarted())
        return nullptr;
    if (core->nested) {
        // Its place in the sequence was fixed when it was added.
        Log::Warning("Tween: set delay and loops before adding a tween to a sequence");
        return nullptr;
    }
    return core;
}

Tween& Tween::SetDelay(float seconds) {
    // Written this way round, the test turns NaN into 0 as well as negative values.
    if (auto* core = Timing())
        core->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* core = Timing()) {
        // Stores -1 for every negative count and one round for 0, so -5 loops for ever.
        core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto* core = Editable())
        core->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (auto* core = Editable())
        core->id = std::move(id);
    return *this;
}

Tween& Tween::SetLink(const Owner& owner) {
    // Owners only add up, and OwnersAlive needs all of them, so each link can only shorten the
    // tween's life.
    if (auto* core = Editable(); core && !owner.IsNone())
        core->owners.push_back(owner);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* core = Editable(); core && !core->IsStarted()) {
        // Only value tweens know a start value; sequences ignore it.
        core->relative = relative;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // There is one slot per event: a second call replaces the first callback.
    if (auto* core = Editable())
        core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* core = Editable())
        core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto* core = Editable())
        core->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* core = Editable())
        core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* core = Editable())
        core->onKill = std::move(callback);
    return *this;
}

void Tween::Pause() {
    // Advance does not look at this flag, so holding the tween still is up to the code that calls
    // Advance.
    if (auto* core = Editable())
        core->paused = true;
}

void Tween::Play() {
    if (auto* core = Editable())
        core->paused = false;
}

void Tween::Kill(bool complete) {
    auto* core = Editable();
    if (!core || core->nested)
        return;
    // An endless tween cannot complete, so it simply stops where it stands.
    if (complete && core->OwnersAlive())
        core->Complete();
    core->Kill();
}

bool Tween::Complete() {
    auto* core = Editable();
    if (!core || core->nested)
        return false;
    // With an owner gone the tween ends without reaching its end, and Fire holds back onKill.
    if (!core->OwnersAlive()) {
        core->Kill();
        return false;
    }
    if (!core->Complete())
        return false;
    // Killing comes second, so onComplete runs before onKill and before the callbacks are
    // released.
    core->Kill();
    return true;
}

bool Tween::IsActive() const {
    return core_ && !core_->IsKilled();
}

bool Tween::IsPlaying() const {
    // Also true while the delay is running.
    return IsActive() && !core_->paused && !core_->IsComplete();
}

bool Tween::IsComplete() const {
    return core_ && core_->IsComplete();
}

float Tween::Duration(bool includeLoops) const {
    if (!core_)
        return 0.0f;
    if (!includeLoops)
        return core_->duration;
    // The delay is left out: delay 1 and three rounds of 2 give 7 - 1 = 6. Endless loops report
    // -1.
    return core_->IsInfinite() ? -1.0f : static_cast<float>(core_->FullDuration() - core_->delay);
}

float Tween::Elapsed() const {
    // Unlike Duration, this counts the delay already served.
    return core_ ? static_cast<float>(core_->Elapsed()) : 0.0f;
}

int Tween::CompletedLoops() const {
    return core_ ? core_->CompletedLoops() : 0;
}

TweenId Tween::Id() const {
    return core_ ? core_->id : TweenId{};
}

} // namespace engine
