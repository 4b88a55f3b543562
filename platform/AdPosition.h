#pragma once

namespace platform {

// Where a banner view sits on the screen.
enum class AdPosition { Bottom, Center };

} // namespace platform
