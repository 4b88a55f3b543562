/*
 * Turns the story-watched flags of CharacterManager into quest progress and finds such a condition
 * by its name.
 */
#include "game/gameplay/quest/QuestConditions.h"

#include "game/gameplay/Character.h"
#include "game/gameplay/CharacterManager.h"

#include <array>
#include <utility>

namespace game {
namespace {

// A "type" that names no character has watched nothing.
template <bool (*Watched)(Character)> int Viewed(const QuestConditions::Node& quest) {
    // Progress is 0 or 1, so a need above 1 is never met. The number is checked before
    // CharacterFromNumber converts it.
    const int number = quest["conditions"]["type"].AsInt();
    return IsCharacterNumber(number) && Watched(CharacterFromNumber(number)) ? 1 : 0;
}

// The names also occur in QuestKey; a condition added only here can be cleared, but its reward is
// not reported.
constexpr std::array<std::pair<std::string_view, QuestConditions::Method>, 2> kMethods = {{
    {"IsShowDateStory", &QuestConditions::IsShowDateStory},
    {"IsShowAfterStory", &QuestConditions::IsShowAfterStory},
}};

} // namespace

int QuestConditions::IsShowDateStory(const Node&, const Node& quest) {
    return Viewed<&CharacterManager::IsShowDateStory>(quest);
}

int QuestConditions::IsShowAfterStory(const Node&, const Node& quest) {
    return Viewed<&CharacterManager::IsShowAfterStory>(quest);
}

QuestConditions::Method QuestConditions::Find(std::string_view name) {
    for (const auto& [methodName, method] : kMethods) {
        if (methodName == name) {
            return method;
        }
    }
    return nullptr;
}

} // namespace game
