#pragma once

#include "game/framework/seams/IDeviceInfo.h"

namespace game {

// The device facts the platform layer knows: the API level its
// local-notification service reports.
class PlatformDeviceInfo : public IDeviceInfo {
public:
    int ApiLevel() override;
};

} // namespace game
