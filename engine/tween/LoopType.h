#pragma once

namespace engine {

// How a looping tween starts its next round: from the start again, back and
// forth, or from where the last round ended (the change added each round).
enum class LoopType { Restart, Yoyo, Incremental };

} // namespace engine
