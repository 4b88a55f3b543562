#pragma once

namespace engine {

// The mixer's volume groups: background music and sound effects (voices
// play on the effect bus).
enum class AudioBus { Music, Effect };

} // namespace engine
