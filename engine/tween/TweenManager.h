#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenerCore.h"
#include "engine/util/FrameTime.h"
#include "engine/util/Owner.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Owns and runs every top-level tween. Default() is updated by the frame loop
// in its tweens phase (and cleared by Engine::Reset); tests may also make
// their own. Tweens made during an update first move on the next one.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Default();

    // Moves every playing tween by the frame's scaled or unscaled delta;
    // kills the tweens whose owner died and drops the ended ones.
    void Update(const FrameTime& time);

    // Every tween is made for an owner: it ends, without any further
    // callback, once the owner ends, and KillByTarget finds it by the owner.

    // A tween of a value from its current value (read at start) to end.
    template <class T>
    Tween To(Owner owner, std::function<T()> getter, std::function<void(const T&)> setter, T end,
             float duration) {
        return Add(
            owner,
            std::make_shared<detail::TweenerCore<T>>(std::move(getter), std::move(setter), std::move(end)),
            duration);
    }
    // A tween of a value between two given ends, handed to setter each step.
    template <class T>
    Tween FromTo(Owner owner, T from, T to, float duration, std::function<void(const T&)> setter) {
        auto core = std::make_shared<detail::TweenerCore<T>>(nullptr, std::move(setter), std::move(to));
        core->SetStart(std::move(from));
        return Add(owner, std::move(core), duration);
    }
    Tween Float(Owner owner, float from, float to, float duration, std::function<void(float)> onValue);
    // Runs callback after delay seconds (unscaled when ignoreTimeScale).
    Tween DelayedCall(Owner owner, float delay, std::function<void()> callback, bool ignoreTimeScale = false);
    Sequence CreateSequence(Owner owner);

    // Each returns how many top-level tweens it reached. Complete skips
    // endless loops (they cannot end) and kills, without completion, the
    // tweens whose owner died.
    int KillById(const TweenId& id, bool complete = false);
    int KillByTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteById(const TweenId& id);
    int CompleteByTarget(const void* target);
    int CompleteAll();
    int PauseById(const TweenId& id);
    int PlayById(const TweenId& id);
    int PauseByTarget(const void* target);
    int PlayByTarget(const void* target);

    bool IsTweeningById(const TweenId& id) const;
    bool IsTweeningByTarget(const void* target) const;
    // Live top-level tweens (sequences count once).
    std::size_t ActiveCount() const;

    // Drops every tween without running any callback (engine reset, tests).
    void Clear();

    // The ease new value tweens get (sequences are linear unless set).
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

private:
    Tween Add(const Owner& owner, std::shared_ptr<detail::TweenCore> core, float duration);
    void Adopt(const Owner& owner, const std::shared_ptr<detail::TweenCore>& core);
    int ForEach(const std::function<bool(const detail::TweenCore&)>& match,
                const std::function<void(Tween&)>& action);

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
    bool updating_ = false;
};

} // namespace engine
