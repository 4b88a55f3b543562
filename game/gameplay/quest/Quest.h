#pragma once

#include "game/framework/ScreenBase.h"
#include "game/gameplay/quest/QuestManager.h"

#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace game {

class QuestRow;

// The quest screen: every quest as a row, the ones not yet received above
// the received ones. A cleared row's button takes the reward: the item goes
// to the ledger, a dialog shows the count before and after, the row moves
// to the received list and the reward is reported.
class Quest : public ScreenBase {
public:
    void OnFrame() override;
    void Initialize() override;
    void Show() override;
    void Hide() override;

    void InitQuestList();
    void UpdateQuestList();
    QuestRow* AddQuestRow(int questID);
    static void ShowGetItemDialog(const QuestManager::Node& quest);
    static void SendQuestEvent(const QuestManager::Node& quest);
    // The analytics content of a quest's reward, or "" when none is sent.
    static std::string QuestEventContent(const QuestManager::Node& quest);

    void BindFields(engine::FieldBinder& binder) override;

private:
    void Receive(QuestRow& row);
    void ResetReceived();

    engine::Handle<engine::GameObject> _notAchieved;
    engine::Handle<engine::GameObject> _achieved;
    engine::Handle<engine::RectTransform> _rectScroll;
    engine::Handle<engine::ScrollRect> _scrollRect;
};

} // namespace game
