#pragma once

namespace game {

// The follow rewards of the social services (gameplay). Unregistered: the neutral answers below.
class ISnsRewards {
public:
    virtual ~ISnsRewards() = default;
    // The reward dialogs on coming back from a social page.
    virtual void ShowRewardDialogs() {}
    // The official account's follow reward: granted before; grant it (once).
    virtual bool IsOfficialSnsRewarded() { return false; }
    virtual void GrantOfficialSnsReward() {}
};

} // namespace game
