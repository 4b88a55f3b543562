#pragma once

namespace platform {

// The kinds of ad the game shows.
enum class AdFormat { Banner, Rectangle, Interstitial, Rewarded };

const char* ToString(AdFormat format);

} // namespace platform
