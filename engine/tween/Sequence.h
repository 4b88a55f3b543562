#pragma once

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace engine {

// A handle to a sequence: tweens, intervals and callbacks on one timeline.
// Steps are added before it starts (TweenManager starts it on its next
// update); a tween placed in a sequence is driven by it from then on.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start of the step placed last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    // At 0, moving everything else later.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    detail::SequenceCore* Timeline() const;
};

} // namespace engine
