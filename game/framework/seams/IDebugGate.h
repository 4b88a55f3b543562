#pragma once

namespace game {

// The debug gate (backend debug tools): true shows the tester controls. Unregistered: the neutral
// answers below.
class IDebugGate {
public:
    virtual ~IDebugGate() = default;
    virtual bool IsDebugBuild() { return false; }
};

} // namespace game
