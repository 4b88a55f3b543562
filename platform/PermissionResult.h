#pragma once

namespace platform {

// The answer to a permission request.
enum class PermissionResult { Granted, Denied, DeniedAndDontAskAgain };

} // namespace platform
