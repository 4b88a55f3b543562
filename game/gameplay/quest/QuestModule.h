#pragma once

namespace game {

// Quests: progress and the reward-waiting badge (IQuests).
struct QuestModule {
    static void Register();
};

} // namespace game
