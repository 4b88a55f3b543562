/*
 * Loads the quest list once in Awake and answers questions about progress and rewards from it and
 * the save files. A quest's progress comes from CurrentProgress, is set against its need in
 * IsClear, and so feeds the clear count and the waiting flag alike. Received flags live in the
 * quest save file. Whoever changes progress or a received flag has to call
 * UpdateCanReceiveProperty, as nothing here watches the store.
 */
#include "game/gameplay/quest/QuestManager.h"

#include "game/framework/EnumNames.h"
#include "game/framework/JsonManager.h"
#include "game/framework/SaveKey.h"
#include "game/framework/SaveManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/quest/QuestConditions.h"

#include "engine/util/Log.h"

#include <cmath>

namespace game {
namespace {

constexpr SaveKey::SaveFileName kFile = SaveKey::SaveFileName::quest;

// One flag per quest id: two quests with the same id would share it, and an id changed in the
// master data loses its flag.
std::string ReceivedKey(int questID) {
    return SaveKey::GetSaveKey(SaveKey::Quest::IsReceived, std::vector<int>{questID});
}

} // namespace

QuestManager* QuestManager::Instance() {
    return engine::Singleton<QuestManager>::Instance();
}

void QuestManager::Awake() {
    JsonManager::Tree quests = JsonManager::Load(kQuestMaster);
    if (!quests || !quests->is_array()) {
        engine::Log::Error(std::string("master data \"") + kQuestMaster +
                           "\" is missing or not a list; no quests");
        // The empty list gives Quests() something to dereference. _quests also has to be set
        // before UpdateCanReceiveProperty walks it.
        quests = std::make_shared<const Json>(Json::array());
    }
    _quests = quests;
    UpdateCanReceiveProperty();
}

QuestManager::Node QuestManager::Quests() {
    return Node(*Instance()->_quests);
}

// The stored int of a save file and key, a named condition, or 0 (logged)
// when the quest names neither in a usable form.
int QuestManager::CurrentProgress(const Node& quest) {
    const Node conditions = quest["conditions"];
    // The save value takes precedence when a quest carries both forms.
    if (conditions.HasKey("file_name") && conditions.HasKey("key")) {
        const std::string fileName = conditions["file_name"].AsString();
        const std::optional<SaveKey::SaveFileName> file = EnumFromName<SaveKey::SaveFileName>(fileName);
        if (!file) {
            engine::Log::Warning(quest["title"].AsString() + ": no save file \"" + fileName + "\"");
            return 0;
        }
        return SaveManager::Instance().GetInt(*file, conditions["key"].AsString(), 0);
    }
    if (conditions.HasKey("method")) {
        const std::string name = conditions["method"].AsString();
        if (QuestConditions::Method method = QuestConditions::Find(name)) {
            return method(Quests(), quest);
        }
        engine::Log::Warning(name + "メソッドが存在しません");
        return 0;
    }
    engine::Log::Error(quest["title"].AsString() + ":クエストの条件が見つかりません");
    return 0;
}

std::array<float, 2> QuestManager::GetProgressValue(const Node& quest) {
    const float need = quest["conditions"]["need"].AsFloat();
    return {static_cast<float>(CurrentProgress(quest)), need};
}

bool QuestManager::IsClear(const Node& quest) {
    // Reaching the need is enough: 3 of 3 is clear, 2 of 3 is not.
    const auto [current, need] = GetProgressValue(quest);
    return current >= need;
}

bool QuestManager::IsReceived(int questID) {
    return SaveManager::Instance().GetBool(kFile, ReceivedKey(questID), false);
}

void QuestManager::SaveReceived(int questID, bool received) {
    SaveManager& store = SaveManager::Instance();
    store.SetBool(kFile, ReceivedKey(questID), received);
    store.Save(kFile);
}

QuestManager::Node QuestManager::GetQuestInfo(int questID) {
    for (const Node& quest : Quests().Children()) {
        if (quest["quest_id"].AsInt() == questID) {
            return quest;
        }
    }
    return {};
}

int QuestManager::GetClearCount() {
    int count = 0;
    for (const Node& quest : Quests().Children()) {
        count += IsClear(quest) ? 1 : 0;
    }
    return count;
}

void QuestManager::UpdateCanReceiveProperty() {
    // One waiting quest settles the answer, so the search stops there. The property is set before
    // the badge is refreshed, so a badge that reads it gets the new value.
    bool waiting = false;
    for (const Node& quest : Quests().Children()) {
        if (IsClear(quest) && !IsReceived(quest["quest_id"].AsInt())) {
            waiting = true;
            break;
        }
    }
    Instance()->_canReceiveProperty.SetValue(waiting);
    PlayerManager::SetFooterMyPageBadgeVisible();
}

const engine::ReactiveProperty<bool>& QuestManager::CanReceiveProperty() {
    return Instance()->_canReceiveProperty;
}

} // namespace game
