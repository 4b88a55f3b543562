#pragma once

namespace platform {

// What the device knows of a notification identifier.
enum class NotificationStatus { Unknown, Scheduled, Delivered };

} // namespace platform
