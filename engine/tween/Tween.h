#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenId.h"
#include "engine/util/Owner.h"

#include <functional>
#include <memory>

namespace engine {

// A handle to a running tween, value tween or sequence. Settings chain and
// are read when the tween starts; on a handle whose tween has ended every
// call does nothing. Handles may be kept after the end (IsActive is false).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // For the back curves: how far they overshoot (1.70158 unless set).
    Tween& SetEase(Ease ease, float overshoot);
    // A curve of our own over 0..1.
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // loops: how many rounds; -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time, ignoring the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetId(TweenId id);
    // Binds the tween to one more owner (its first comes with the call that
    // made it): it ends, without any further callback, once any owner ends.
    Tween& SetLink(const Owner& owner);
    // Value tweens only: the end is added to the start value.
    Tween& SetRelative(bool relative = true);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // Runs once when the tween ends, completed or killed; not when it ends
    // because an owner died (the callback may belong to that owner).
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    // complete: jump to the end first (firing what lies on the way).
    void Kill(bool complete = false);
    // Jumps to the end and ends; false (and nothing done) for endless loops.
    bool Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;
    int CompletedLoops() const;
    TweenId Id() const;

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

protected:
    // Settings apply only before a tween starts, or to a live one for callbacks.
    detail::TweenCore* Editable() const;
    // Delay and loops: only before the start and outside a sequence.
    detail::TweenCore* Timing() const;

    std::shared_ptr<detail::TweenCore> core_;
};

} // namespace engine
