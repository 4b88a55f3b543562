#pragma once

#include "game/framework/seams/ISnsRewards.h"

namespace game {

// The official account's follow reward, kept and granted by the player
// record. The reward dialogs on coming back belong to the player dialogs.
class OfficialSnsReward : public ISnsRewards {
public:
    static constexpr int kFollowCandy = 2;

    bool IsOfficialSnsRewarded() override;
    // Two candies, once.
    void GrantOfficialSnsReward() override;
};

} // namespace game
