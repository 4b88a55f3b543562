#pragma once

#include "engine/util/LenientJson.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace game {

// The named progress conditions a quest's "method" refers to. Each takes the
// quest list and the quest and returns the progress. The names form a closed
// table: a name outside it is no condition.
class QuestConditions {
public:
    using Node = engine::LenientJson<nlohmann::ordered_json>;
    using Method = int (*)(const Node& quests, const Node& quest);

    // 1 once the date story of the character numbered "conditions"."type" was watched.
    static int IsShowDateStory(const Node& quests, const Node& quest);
    // 1 once his after story was watched.
    static int IsShowAfterStory(const Node& quests, const Node& quest);

    // The condition of that name, or null.
    static Method Find(std::string_view name);
};

} // namespace game
