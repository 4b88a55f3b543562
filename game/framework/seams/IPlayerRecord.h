#pragma once

namespace game {

// The player record (gameplay). Unregistered: the neutral answers below.
class IPlayerRecord {
public:
    virtual ~IPlayerRecord() = default;
    virtual bool IsTutorialFinish() { return false; }
    virtual bool IsTimeSale() { return false; }
    // The heart countdown after the clock was read again on coming back.
    virtual void ResumeHeartTimer() {}
};

} // namespace game
