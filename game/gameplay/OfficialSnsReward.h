#pragma once

#include "game/framework/seams/ISnsRewards.h"

namespace game {

// The official account's follow reward, kept and granted by the player
// record, and the notices of the My Page network rewards shown on coming back.
class OfficialSnsReward : public ISnsRewards {
public:
    static constexpr int kFollowCandy = 2;

    // For Twitter, Facebook and Instagram in turn: a reward taken whose notice
    // was not shown is shown (one candy) when My Page is open in the main
    // scene; elsewhere it only counts as shown.
    void ShowRewardDialogs() override;
    bool IsOfficialSnsRewarded() override;
    // Two candies, once.
    void GrantOfficialSnsReward() override;
};

} // namespace game
