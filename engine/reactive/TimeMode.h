#pragma once

namespace engine {

// Which clock a timer follows: scaled time stops with a time scale of 0,
// unscaled time keeps running.
enum class TimeMode { Scaled, Unscaled };

} // namespace engine
