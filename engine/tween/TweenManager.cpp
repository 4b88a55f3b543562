/*
 * Holds the list of top-level tween cores, moves them once per frame and answers bulk requests by
 * id or owner key. The creating methods make a core, register it through Adopt and hand back a
 * handle that shares it. Update advances the listed cores, and the kill, complete, pause and play
 * calls all go through ForEach. Ended and nested cores are skipped at once but erased only in a
 * sweep, which never runs while Update is walking the list by index.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/SequenceCore.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

TweenManager& TweenManager::Default() {
    // Joins the frame loop on first use: tweens move in the tweens phase, and
    // an engine reset drops them with everything else.
    static TweenManager& instance = []() -> TweenManager& {
        // The hooks below use manager without capturing it. That works only because it has static
        // storage and so outlives this lambda.
        static TweenManager manager;
        Engine::AddFrameHook(FramePhase::Tweens, [](const FrameTime& time) { manager.Update(time); });
        Engine::AddResetHook([] { manager.Clear(); });
        return manager;
    }();
    return instance;
}

void TweenManager::Clear() {
    // No callbacks: their owners may already be gone.
    for (auto& core : tweens_)
        core->Discard();
    tweens_.clear();
}

// Registers a core for ByTarget lookups (targetKey) and for the liveness check in Update (owners).
// With an empty owner no owner is added here, so only the key is set.
void TweenManager::Adopt(const Owner& owner, const std::shared_ptr<detail::TweenCore>& core) {
    core->targetKey = owner.Key();
    if (!owner.IsNone())
        core->owners.push_back(owner);
    tweens_.push_back(core);
}

Tween TweenManager::Add(const Owner& owner, std::shared_ptr<detail::TweenCore> core, float duration) {
    // A negative or NaN duration fails the comparison and becomes 0.
    core->duration = duration > 0.0f ? duration : 0.0f;
    // The default is copied now, so a later SetDefaultEase leaves existing tweens as they are.
    core->ease = defaultEase_;
    Adopt(owner, core);
    return Tween(std::move(core));
}

Tween TweenManager::Float(Owner owner, float from, float to, float duration,
                          std::function<void(float)> onValue) {
    // FromTo always receives a filled function here, so an empty onValue has to be caught inside
    // the wrapper; calling it would throw on every step.
    return FromTo<float>(owner, from, to, duration, [onValue = std::move(onValue)](const float& v) {
        if (onValue)
            onValue(v);
    });
}

// An empty sequence serves as the timer: its delay is the wait and its completion runs the
// callback. It bypasses Add, so it gets neither a duration nor the default ease.
Tween TweenManager::DelayedCall(Owner owner, float delay, std::function<void()> callback,
                                bool ignoreTimeScale) {
    auto core = std::make_shared<detail::SequenceCore>();
    Adopt(owner, core);
    Tween tween(core);
    tween.SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
    return tween;
}

Sequence TweenManager::CreateSequence(Owner owner) {
    auto core = std::make_shared<detail::SequenceCore>();
    Adopt(owner, core);
    return Sequence(std::move(core));
}

void TweenManager::Update(const FrameTime& time) {
    updating_ = true;
    // The count is fixed before the loop, so tweens that callbacks append wait for the next
    // Update.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copy the pointer, not a reference: a callback that adds a tween may reallocate tweens_
        // while this core is still in use.
        auto core = tweens_[i];
        if (core->IsKilled() || core->nested)
            continue;
        // Checked before the pause test, so a paused tween with a dead owner is dropped as well.
        if (!core->OwnersAlive()) {
            core->Kill();
            continue;
        }
        if (core->paused)
            continue;
        try {
            core->Advance(core->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
            if (core->IsComplete())
                core->Kill();
        } catch (const std::exception& e) {
            // A throwing callback ends its own tween, not the frame.
            Log::Error("Tween of " + core->OwnerName() +
                       ": a callback threw and the tween was killed: " + e.what());
            core->Discard();
        } catch (...) {
            Log::Error("Tween of " + core->OwnerName() + ": a callback threw and the tween was killed");
            core->Discard();
        }
    }
    updating_ = false;
    std::erase_if(tweens_, [](const auto& core) { return core->IsKilled() || core->nested; });
}

int TweenManager::ForEach(const std::function<bool(const detail::TweenCore&)>& match,
                          const std::function<void(Tween&)>& action) {
    // A snapshot: the actions may start or end other tweens.
    auto snapshot = tweens_;
    int reached = 0;
    for (auto& core : snapshot) {
        // Tested when each core's turn comes, because an earlier action may have killed or nested
        // it. The count is of tweens matched, so pausing one that is already paused still counts.
        if (core->IsKilled() || core->nested || !match(*core))
            continue;
        Tween tween(core);
        action(tween);
        ++reached;
    }
    // Erasing during Update would shift the slots under its index. With 5 tweens and i at 2,
    // removing slot 0 moves the fourth tween into slot 2, where it is skipped, and slot 4 no
    // longer exists. Update does its own sweep at the end.
    if (!updating_)
        std::erase_if(tweens_, [](const auto& core) { return core->IsKilled() || core->nested; });
    return reached;
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    // Two unset ids compare equal, so without IsSet an unset id would match every tween that was
    // never given one.
    return ForEach([&](const auto& core) { return id.IsSet() && core.id == id; },
                   [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillByTarget(const void* target, bool complete) {
    // The null test keeps a null target from matching tweens whose own key is null.
    return ForEach([&](const auto& core) { return target && core.targetKey == target; },
                   [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEach([](const auto&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::CompleteById(const TweenId& id) {
    return ForEach([&](const auto& core) { return id.IsSet() && core.id == id && !core.IsInfinite(); },
                   [](Tween& t) { t.Complete(); });
}

int TweenManager::CompleteByTarget(const void* target) {
    return ForEach([&](const auto& core) { return target && core.targetKey == target && !core.IsInfinite(); },
                   [](Tween& t) { t.Complete(); });
}

int TweenManager::CompleteAll() {
    return ForEach([](const auto& core) { return !core.IsInfinite(); }, [](Tween& t) { t.Complete(); });
}

int TweenManager::PauseById(const TweenId& id) {
    return ForEach([&](const auto& core) { return id.IsSet() && core.id == id; },
                   [](Tween& t) { t.Pause(); });
}

int TweenManager::PlayById(const TweenId& id) {
    return ForEach([&](const auto& core) { return id.IsSet() && core.id == id; }, [](Tween& t) { t.Play(); });
}

int TweenManager::PauseByTarget(const void* target) {
    return ForEach([&](const auto& core) { return target && core.targetKey == target; },
                   [](Tween& t) { t.Pause(); });
}

int TweenManager::PlayByTarget(const void* target) {
    return ForEach([&](const auto& core) { return target && core.targetKey == target; },
                   [](Tween& t) { t.Play(); });
}

// Killed cores can stay listed until the next sweep, so they are filtered out here. Paused tweens
// still count as tweening.
bool TweenManager::IsTweeningById(const TweenId& id) const {
    return id.IsSet() && std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& core) {
               return !core->IsKilled() && !core->nested && core->id == id;
           });
}

bool TweenManager::IsTweeningByTarget(const void* target) const {
    return target && std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& core) {
               return !core->IsKilled() && !core->nested && core->targetKey == target;
           });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& core) {
        // A tween whose owner has died stays listed until Update kills it, so liveness is tested
        // here too.
        return !core->IsKilled() && !core->nested && core->OwnersAlive();
    }));
}

} // namespace engine
