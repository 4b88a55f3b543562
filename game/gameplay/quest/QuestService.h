#pragma once

#include "game/framework/seams/IQuests.h"

namespace game {

// Quest progress as the common services ask it when login days or shares grow.
class QuestService : public IQuests {
public:
    void UpdateCanReceive() override;
};

} // namespace game
