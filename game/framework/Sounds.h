#pragma once

namespace game {

// Which sound channels a volume update touches.
enum class Sounds : int { All = 0, Bgm = 1, SE = 2, Voice = 3 };

} // namespace game
