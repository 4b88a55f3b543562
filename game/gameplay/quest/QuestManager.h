#pragma once

#include "engine/core/Singleton.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/util/LenientJson.h"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>

namespace game {

// The quest list (master data "Quest") and, for each quest, how far the
// player has come and whether its reward was taken. Progress is never
// stored: it is read again on every call from the save value or the named
// condition the quest names. Also the flag of a reward waiting, behind the
// My Page badges.
class QuestManager : public engine::Singleton<QuestManager> {
public:
    using Json = nlohmann::ordered_json;
    using Node = engine::LenientJson<Json>;

    static constexpr const char* kQuestMaster = "Quest";

    static QuestManager* Instance();

    // The quests in list order (an empty node without master data).
    static Node Quests();
    // {current, need}.
    static std::array<float, 2> GetProgressValue(const Node& quest);
    // The one clear rule of every reader (rows, badge, clear count): the
    // current progress reaches the need.
    static bool IsClear(const Node& quest);
    static bool IsReceived(int questID);
    static void SaveReceived(int questID, bool received);
    // The first quest with that id in list order, or an empty node.
    static Node GetQuestInfo(int questID);
    // Cleared quests, received or not.
    static int GetClearCount();
    // A cleared quest whose reward was not taken yet; then the footer badge.
    static void UpdateCanReceiveProperty();
    static const engine::ReactiveProperty<bool>& CanReceiveProperty();

protected:
    void Awake() override;

private:
    static int CurrentProgress(const Node& quest);

    std::shared_ptr<const Json> _quests;
    engine::ReactiveProperty<bool> _canReceiveProperty{false};
};

} // namespace game
