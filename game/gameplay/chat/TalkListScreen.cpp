/*
 * Builds the chat list by cloning one template row per unlocked character and wiring each clone to
 * open that character's chat. Show runs Rebuild, which destroys the previous clones held in rows_
 * and makes new ones from CharacterManager and TalkManager, so the list reflects the state at the
 * moment it is shown and does not follow later changes. LatestLine picks the preview text from the
 * chat content.
 */
#include "game/gameplay/chat/TalkListScreen.h"

#include "game/framework/Utility.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/chat/TalkDetail.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// His latest line: the last text of the step he is on or answered last.
std::string LatestLine(Character character) {
    const std::vector<int> history = TalkManager::GetChoiceHistory(character);
    // In the Send state the step in play equals the number of choices made; in other states the
    // last answered step is used. With three choices made, Send reads step 3 and other states read
    // step 2.
    const int step = TalkManager::GetTalkState(character) == TalkState::Send
                         ? static_cast<int>(history.size())
                         : static_cast<int>(history.size()) - 1;
    const TalkManager::Node messages = TalkManager::GetLimeContent(character, step)["message"];
    // i runs from Count() down to 1 and is used as i - 1, since an unsigned index cannot go below
    // 0; an empty list skips the loop.
    for (std::size_t i = messages.Count(); i > 0; --i) {
        const TalkManager::Node message = messages[static_cast<int>(i - 1)];
        if (message["type"].AsInt() == 0) {
            return TalkDetail::ReplaceNickname(message["text"].AsString());
        }
    }
    // Reached when no message is of type 0: a step with messages gets this fixed label, one
    // without gets an empty line.
    return messages.Count() > 0 ? "[照片]" : "";
}

} // namespace

void TalkListScreen::BindFields(engine::FieldBinder& binder) {
    ScreenBase::BindFields(binder);
    binder.Bind("_row", _row);
    binder.Bind("_content", _content);
}

void TalkListScreen::Show() {
    ScreenBase::Show();
    Rebuild();
}

void TalkListScreen::Hide() {
    ScreenBase::Hide();
}

void TalkListScreen::Rebuild() {
    for (const auto& row : rows_) {
        if (row) {
            engine::Destroy(row.Get());
        }
    }
    rows_.clear();
    engine::GameObject* source = _row.Get();
    engine::GameObject* content = _content.Get();
    if (!source || !content) {
        return;
    }
    // The template row stays hidden; its clones are switched on one by one, after they are filled.
    source->SetActive(false);
    for (Character character : kAllCharacters) {
        if (CharacterManager::GetCharaState(character) != CharacterState::Unlock) {
            continue;
        }
        engine::GameObject* row = engine::Templates::Clone(*source, content);
        if (!row) {
            continue;
        }
        row->SetName("Row" + std::to_string(CharacterNumber(character)));
        rows_.emplace_back(row);
        if (engine::GameObject* icon = row->Find("Icon")) {
            if (auto* image = icon->GetComponent<engine::Image>()) {
                image->SetSprite(Utility::GetSprite("icon_chara" + std::to_string(CharacterNumber(character)),
                                                    std::string("Common")));
            }
        }
        if (engine::GameObject* name = row->Find("Name")) {
            name->GetComponent<engine::Text>()->SetText(CharacterManager::GetCharacterName(character));
        }
        if (engine::GameObject* line = row->Find("Line")) {
            line->GetComponent<engine::Text>()->SetText(LatestLine(character));
        }
        if (engine::GameObject* unread = row->Find("Unread")) {
            unread->SetActive(!TalkManager::IsReadLime(character));
        }
        if (auto* button = row->GetComponent<engine::Button>()) {
            button->OnClick().AddListener(*this, [character] { TalkManager::OpenLime(character); });
        }
        row->SetActive(true);
    }
}

} // namespace game
