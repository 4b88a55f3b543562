#pragma once

namespace game {

// Device facts that only the phone's own services know. Unregistered: the neutral answers below.
class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    // The phone system's API level; 0 where there is none.
    virtual int ApiLevel() { return 0; }
};

} // namespace game
