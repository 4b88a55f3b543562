/*
 * Passes timeline edits from a handle on to the shared SequenceCore. On an empty or killed
 * sequence an edit does nothing, and the core's refusals show only as log warnings, because the
 * calls return the handle for chaining.
 */
#include "engine/tween/Sequence.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The cast relies on core_ having come in through the constructor above, which takes only a
// SequenceCore. A started sequence still passes here; the core itself turns the edit down.
detail::SequenceCore* Sequence::Timeline() const {
    return IsActive() ? static_cast<detail::SequenceCore*>(core_.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    // The core receives a shared pointer, so the step keeps the tween alive after the caller's
    // handle is gone.
    if (auto* timeline = Timeline())
        timeline->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* timeline = Timeline())
        timeline->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* timeline = Timeline())
        timeline->Insert(atSeconds, tween.Core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto* timeline = Timeline())
        timeline->Prepend(tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* timeline = Timeline())
        timeline->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* timeline = Timeline())
        timeline->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* timeline = Timeline())
        timeline->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* timeline = Timeline())
        timeline->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

} // namespace engine
