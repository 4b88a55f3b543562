#pragma once

namespace game {

// Quest progress (gameplay). Unregistered: the neutral answers below.
class IQuests {
public:
    virtual ~IQuests() = default;
    // Counters a quest follows changed (login days, shares).
    virtual void UpdateCanReceive() {}
};

} // namespace game
