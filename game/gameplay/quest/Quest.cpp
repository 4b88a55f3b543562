/*
 * Builds the quest list from the master data and splits the rows between two containers by the
 * stored received flag. Initialize creates the rows; Show only refreshes the clear state of those
 * already there, so progress made in between appears without a rebuild. A tap goes through the
 * row's button to Receive, which stores the flag and grants the item before it opens the dialog,
 * moves the row and reports the event. Rows cache their clear and received flags, so code that
 * changes the store must update or rebuild them.
 */
#include "game/gameplay/quest/Quest.h"

#include "game/backend/ZundManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DialogManager.h"
#include "game/framework/Utility.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/gameplay/quest/QuestKey.h"
#include "game/gameplay/quest/QuestRow.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {
namespace {

// Set outright as the lower offset of the scroll rect, while kBannerInset is added to the offset
// already there: from 20, the first gives 164 and the second 196.
constexpr float kInsetAdsRemoved = 164.0f;
constexpr float kBannerInset = 176.0f;
constexpr float kTextGroupY = -161.0f;

// Only the first occurrence of the mark is replaced; text without it comes back unchanged.
std::string Replace(std::string text, const std::string& mark, const std::string& value) {
    const std::size_t at = text.find(mark);
    return at == std::string::npos ? text : text.replace(at, mark.size(), value);
}

// The label's present text serves as the pattern: "{0} x{1}" with Candy and 5 becomes "Candy x5".
// The marks are used up by this, so new values need a fresh label.
void Format(engine::Text* text, const std::vector<std::string>& values) {
    if (!text) {
        return;
    }
    std::string s = text->GetText();
    for (std::size_t i = 0; i < values.size(); ++i) {
        s = Replace(s, "{" + std::to_string(i) + "}", values[i]);
    }
    text->SetText(s);
}

void DestroyChildren(engine::GameObject* container) {
    if (!container) {
        return;
    }
    for (engine::GameObject* child : container->Children()) {
        engine::Destroy(child);
    }
}

} // namespace

void Quest::BindFields(engine::FieldBinder& binder) {
    ScreenBase::BindFields(binder);
    binder.Bind("_notAchieved", _notAchieved);
    binder.Bind("_achieved", _achieved);
    binder.Bind("_rectScroll", _rectScroll, false);
    binder.Bind("_scrollRect", _scrollRect);
}

void Quest::OnFrame() {
    ScreenBase::OnFrame();
    // Set anew on each frame, so a value given elsewhere does not last: at LocalX() 0 or below the
    // list scrolls vertically, above 0 it does not.
    if (_scrollRect) {
        _scrollRect->SetVertical(LocalX() <= 0.0f);
    }
}

void Quest::Initialize() {
    ScreenBase::Initialize();
    if (_rectScroll) {
        if (auto deleted = GameServices::Get<IAdController>().IsAdDeleteProperty()) {
            // The callback checks a handle of its own, since the property can notify after the
            // rect is gone.
            engine::Handle<engine::RectTransform> rect = _rectScroll;
            deleted->Subscribe(*this, [rect](const bool& removed) {
                if (!rect) {
                    return;
                }
                const engine::Vector2 min = rect->OffsetMin();
                rect->SetOffsetMin({min.x, removed ? kInsetAdsRemoved : min.y + kBannerInset});
            });
        }
    }
    InitQuestList();
    // The reset button is a debug tool, and other builds destroy it. Without that object the
    // method returns here, so setup added further down would be skipped.
    engine::GameObject* reset = GetGameObject()->Find("QuestRecieveReset");
    if (!reset) {
        return;
    }
    if (CommonManager::IsDebugBuild()) {
        if (auto* button = reset->GetComponent<BaseButton>()) {
            button->OnClick([this] { ResetReceived(); }, 100);
        }
    } else {
        engine::Destroy(reset);
    }
}

// Resets the quests whose rows sit in the received container; items already granted stay. The
// flags are written first because the property and the new list both read the store.
void Quest::ResetReceived() {
    if (_achieved) {
        for (engine::GameObject* child : _achieved->Children()) {
            if (auto* row = child->GetComponent<QuestRow>()) {
                QuestManager::SaveReceived(row->QuestID(), false);
            }
        }
    }
    QuestManager::UpdateCanReceiveProperty();
    InitQuestList();
}

void Quest::InitQuestList() {
    DestroyChildren(_notAchieved.Get());
    DestroyChildren(_achieved.Get());
    for (const QuestManager::Node& quest : QuestManager::Quests().Children()) {
        QuestRow* row = AddQuestRow(quest["quest_id"].AsInt());
        if (!row) {
            continue;
        }
        const QuestManager::Node conditions = quest["conditions"];
        row->SetTitle(quest["title"].AsString());
        row->SetCount(std::to_string(conditions["gift_count"].AsInt()));
        row->SetImage(static_cast<Zund::Item>(conditions["item_no"].AsInt()));
        // SetButtonImage reads the clear flag, so SetIsClear has to come first.
        row->SetIsClear(QuestManager::IsClear(quest));
        row->SetButtonImage();
        if (row->IsReceived()) {
            row->HideButton();
        } else {
            // A rebuild destroys the rows, hence the handle; this is not checked, so the screen
            // has to outlive its rows' buttons.
            engine::Handle<QuestRow> handle(row);
            row->OnClick([this, handle] {
                if (handle) {
                    Receive(*handle);
                }
            });
        }
    }
}

QuestRow* Quest::AddQuestRow(int questID) {
    engine::GameObject* parent = QuestManager::IsReceived(questID) ? _achieved.Get() : _notAchieved.Get();
    engine::GameObject* object = engine::Templates::Instantiate(QuestRow::kTemplate, parent);
    QuestRow* row = object ? object->GetComponent<QuestRow>() : nullptr;
    if (!row) {
        engine::Log::Error(std::string("no quest row in ") + QuestRow::kTemplate);
        return nullptr;
    }
    object->SetName("QuestRow" + std::to_string(questID));
    row->Init(questID);
    return row;
}

void Quest::Receive(QuestRow& row) {
    // Stops a second grant on a repeated tap: the flag is set below before the item is added.
    if (row.IsReceived()) {
        return;
    }
    // Goes by the flag cached in the row, not by the current progress; Show renews it through
    // UpdateQuestList.
    if (!row.IsClear()) {
        if (CustomDialogManager* dialog =
                DialogManager::Instance()->CreateDialog(Dialog::Name::NotAchieved)) {
            engine::Handle<CustomDialogManager> self(dialog);
            dialog->AddAction(
                [self] {
                    if (self) {
                        self->HideDialog();
                    }
                },
                nullptr, nullptr, nullptr);
        }
        return;
    }
    const QuestManager::Node quest = QuestManager::GetQuestInfo(row.QuestID());
    const QuestManager::Node conditions = quest["conditions"];
    row.SetIsReceived(true);
    // The flag is stored ahead of the item, so an interruption between the two cannot lead to a
    // second grant.
    QuestManager::SaveReceived(row.QuestID(), true);
    CommonManager::AddItemCount(conditions["item_no"].AsInt(), conditions["gift_count"].AsInt());
    // The dialog works out the earlier count by subtraction, so the item has to be added already.
    ShowGetItemDialog(quest);
    if (_achieved) {
        // Appended at the end for now; the next InitQuestList puts the row in master order.
        row.GetGameObject()->SetParent(_achieved.Get(), false);
        row.GetGameObject()->SetAsLastSibling();
    }
    row.HideButton();
    // Has to follow SaveReceived, otherwise this quest would still count as waiting.
    QuestManager::UpdateCanReceiveProperty();
    SendQuestEvent(quest);
}

void Quest::Show() {
    ScreenBase::Show();
    UpdateQuestList();
    if (_scrollRect) {
        _scrollRect->SetVerticalNormalizedPosition(1.0f);
    }
}

void Quest::Hide() {
    ScreenBase::Hide();
}

// A row cleared since the list was built shows it; a clear row stays clear.
void Quest::UpdateQuestList() {
    if (!_notAchieved) {
        return;
    }
    // Received rows are left out, as their buttons are hidden. The others look up their quest by
    // id and evaluate its progress again.
    for (engine::GameObject* child : _notAchieved->Children()) {
        auto* row = child->GetComponent<QuestRow>();
        if (!row) {
            continue;
        }
        if (QuestManager::IsClear(QuestManager::GetQuestInfo(row->QuestID()))) {
            row->SetIsClear(true);
        }
        row->SetButtonImage();
    }
}

void Quest::ShowGetItemDialog(const QuestManager::Node& quest) {
    const QuestManager::Node conditions = quest["conditions"];
    const auto item = static_cast<Zund::Item>(conditions["item_no"].AsInt());
    const int gift = conditions["gift_count"].AsInt();
    CustomDialogManager* dialog = DialogManager::Instance()->CreateDialog(Dialog::Name::GetItem);
    if (!dialog) {
        return;
    }
    const ZundManager::ItemData data = ZundManager::Instance()->GetItem(item);
    Format(dialog->TxtTitle(), {data.Name, std::to_string(gift)});
    if (item == Zund::Item::HintGlasses) {
        if (engine::Image* image = dialog->GetImage(0)) {
            Utility::SetImage(*image, "icon_answer", "Shop", true);
        }
    }
    // The count already includes the gift: 12 now with a gift of 5 shows 7 before and 12 after.
    const int count = ZundManager::Instance()->GetItemCount(item);
    Format(dialog->GetText(0), {data.Description});
    Format(dialog->GetText(1), {std::to_string(count - gift)});
    Format(dialog->GetText(2), {std::to_string(count)});
    // Labels 1 and 2, the counts before and after, move under one group; without the template they
    // stay where they are.
    engine::GameObject* group = engine::Templates::Instantiate("Prefabs/Dialog/TextGroup", dialog->Texts());
    if (group) {
        group->GetTransform().SetLocalPosition({0.0f, kTextGroupY});
        for (int index : {1, 2}) {
            if (engine::Text* text = dialog->GetText(index)) {
                text->GetGameObject()->SetParent(group, false);
            }
        }
    }
    engine::Handle<CustomDialogManager> self(dialog);
    dialog->AddAction(
        [self] {
            if (self) {
                self->HideDialog();
            }
        },
        nullptr, nullptr, nullptr);
}

// Picks the name in the same order as QuestManager::CurrentProgress: a save key wins over a
// method. Key LoginDayCount with count 3 gives "LoginDay3"; method IsShowDateStory with type 2
// gives "CharaClear_2".
std::string Quest::QuestEventContent(const QuestManager::Node& quest) {
    const QuestManager::Node conditions = quest["conditions"];
    std::string name = "None";
    if (conditions.HasKey("file_name") && conditions.HasKey("key")) {
        name = conditions["key"].AsString();
    } else if (conditions.HasKey("method")) {
        name = conditions["method"].AsString();
    }
    const std::string count = std::to_string(conditions["count"].AsInt());
    const std::string type = std::to_string(conditions["type"].AsInt());
    // A name outside QuestKey counts as None, so such a quest yields no content and SendQuestEvent
    // sends nothing.
    switch (EnumFromName<QuestKey>(name).value_or(QuestKey::None)) {
    case QuestKey::LoginDayCount:
        return "LoginDay" + count;
    case QuestKey::ShareCount:
        return "SnsPost" + count;
    case QuestKey::IsShowDateStory:
        return "CharaClear_" + type;
    case QuestKey::IsShowAfterStory:
        return "CharaAfter_" + type;
    case QuestKey::None:
        break;
    }
    return {};
}

void Quest::SendQuestEvent(const QuestManager::Node& quest) {
    const std::string content = QuestEventContent(quest);
    if (!content.empty()) {
        GameServices::Get<IAnalyticsDispatch>().Send(AnalyticsEvents::GetQuestReward,
                                                     {{AnalyticsEvents::ParamContent, content}});
    }
}

} // namespace game
