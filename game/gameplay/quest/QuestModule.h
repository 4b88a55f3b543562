#pragma once

namespace game {

// Quests: progress and the reward-waiting badge (IQuests), the quest screen and its rows.
struct QuestModule {
    static void Register();
    // The template components alone (template checks).
    static void RegisterComponents();
};

} // namespace game
