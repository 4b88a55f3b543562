/*
 * Keeps the rows of the chat list in step with the game's state. Initialize subscribes each bound
 * row to its character's unlock, talk and read properties, sorts the rows once and then adds the
 * ad row. After that there is no second sort: an unlock or a new talk state rewrites the one row
 * it concerns and lifts it to the top. Rows may be missing from the template, so callers of Row
 * check for null. Show replaces the ad and asks for the unlock dialogs.
 */
#include "game/gameplay/talklist/Talk.h"

#include "game/framework/DateTimeServer.h"
#include "game/framework/TextExtension.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/talklist/TalkAdContent.h"
#include "game/gameplay/talklist/TalkContent.h"
#include "game/gameplay/talklist/TalkListOrder.h"
#include "game/gameplay/talklist/TalkRowText.h"
#include "game/gameplay/talklist/TalkTimeLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {

void Talk::BindFields(engine::FieldBinder& binder) {
    ScreenBase::BindFields(binder);
    binder.Bind("_talkList", _talkList);
    binder.Bind("_talkContent", _talkContent);
    binder.Bind("_rectScroll", _rectScroll);
}

std::string Talk::ConfirmTime(const std::string& time) {
    return TalkTimeLabel::ConfirmTime(time, DateTimeServer::GetNowTimeStr());
}

// Character numbers start at 1, so number 3 is found at index 2. Number 0 would give -1, which the
// cast turns into a huge index, so the single upper-bound check covers it as well and returns
// null.
TalkContent* Talk::Row(Character character) const {
    const auto index = static_cast<std::size_t>(CharacterNumber(character) - 1);
    return index < _talkContent.size() ? _talkContent[index].Get() : nullptr;
}

void Talk::MoveToTop(TalkContent* row) {
    if (row) {
        row->GetGameObject()->SetAsFirstSibling();
    }
}

void Talk::Initialize() {
    ScreenBase::Initialize();
    FollowAdRemoval();
    for (Character character : kAllCharacters) {
        BindRow(character);
    }
    // Binding can already move rows, so the sort follows it and settles the order. The ad row
    // comes later still, because the sort hands out sibling indexes from 0 and would push the ad
    // off the place it drew.
    SortRows();
    _talkAdContent = engine::Handle<TalkAdContent>(TalkAdContent::Create(_talkList.Get()));
    if (!_talkAdContent) {
        engine::Log::Warning("_talkAdContent:自社広告がありません");
    }
}

void Talk::FollowAdRemoval() {
    if (_rectScroll) {
        // Saved before subscribing, since the callback overwrites this same offset. With a
        // template inset of 20, the bottom becomes 20 + 176 = 196 while ads are shown and 164 once
        // they are removed.
        templateInset_ = _rectScroll->OffsetMin().y;
    }
    auto removed = GameServices::Get<IAdController>().IsAdDeleteProperty();
    if (!removed) {
        return;
    }
    removed->Subscribe(*this, [this](bool isRemoved) {
        _isRemoveAd = isRemoved;
        if (engine::RectTransform* rect = _rectScroll.Get()) {
            // From the template's inset each time, so repeated values do not add up.
            const float bottom = isRemoved ? kInsetWithoutAds : templateInset_ + kBannerInset;
            rect->SetOffsetMin({rect->OffsetMin().x, bottom});
        }
    });
}

void Talk::BindRow(Character character) {
    TalkContent* row = Row(character);
    if (!row) {
        return;
    }
    CharacterManager::GetCharaStateProperty(character).Subscribe(
        *this, [row, character](CharacterState state) {
            // Other states leave the row untouched, so a row that was switched on is not hidden
            // again here.
            if (state != CharacterState::Unlock) {
                return;
            }
            row->GetGameObject()->SetActive(true);
            MoveToTop(row);
            if (engine::Text* time = row->TextLatestTime()) {
                time->SetText(ConfirmTime(TalkManager::GetLatestTime(character)));
            }
        });
    // None keeps the row's present text and place; any other state rewrites the row and moves it
    // up.
    TalkManager::GetTalkStateProperty(character).Subscribe(*this, [this, character](TalkState state) {
        if (state != TalkState::None) {
            UpdateRow(character, state);
        }
    });
    TalkManager::GetReadLimeProperty(character).Subscribe(*this, [row](bool read) {
        if (engine::GameObject* badge = row->ObjBatch()) {
            badge->SetActive(!read);
        }
    });
    row->OnTapTalkBtn([character] { TalkManager::OpenLime(character); });
    if (engine::Text* name = row->TextName()) {
        name->SetText(CharacterManager::GetCharacterName(character));
    }
}

void Talk::UpdateRow(Character character, TalkState state) {
    TalkContent* row = Row(character);
    if (!row) {
        return;
    }
    TalkRowText::Input input;
    input.state = state;
    input.choiceHistory = TalkManager::GetChoiceHistory(character);
    input.steps = TalkManager::GetLimeSteps(character);
    input.characterName = CharacterManager::GetCharacterName(character);
    input.playerName = PlayerManager::Name();
    input.latestTime = TalkManager::GetLatestTime(character);
    input.now = DateTimeServer::GetNowTimeStr();
    const TalkRowText::View view = TalkRowText::For(input);
    if (engine::Text* message = row->TextMessage()) {
        if (view.fitWithEllipsis) {
            TextExtension::SetTextWithEllipsis(*message, view.message);
        } else {
            message->SetText(view.message);
        }
    }
    if (engine::Text* time = row->TextLatestTime()) {
        time->SetText(view.time);
    }
    // This only hides the mark. When the flag is false the badge keeps what the read subscription
    // in BindRow last set.
    if (view.hideUnread) {
        if (engine::GameObject* badge = row->ObjBatch()) {
            badge->SetActive(false);
        }
    }
    MoveToTop(row);
}

void Talk::SortRows() {
    std::vector<TalkListOrder::Entry> entries;
    for (Character character : kAllCharacters) {
        entries.push_back(
            {character, TalkManager::GetLatestTime(character), TalkManager::GetTalkState(character)});
    }
    TalkListOrder::Sort(entries);
    // The position also advances for inactive or missing rows, and the second loop then sends the
    // inactive ones to the end. With A active, B inactive and C active in sorted order, A gets
    // index 0 and C gets 2; moving B last leaves A, C, B.
    int position = 0;
    for (const TalkListOrder::Entry& entry : entries) {
        TalkContent* row = Row(entry.character);
        if (row && row->GetGameObject()->ActiveSelf()) {
            row->GetGameObject()->SetSiblingIndex(position);
        }
        ++position;
    }
    for (const TalkListOrder::Entry& entry : entries) {
        TalkContent* row = Row(entry.character);
        if (row && !row->GetGameObject()->ActiveSelf()) {
            row->GetGameObject()->SetAsLastSibling();
        }
    }
}

void Talk::Show() {
    ScreenBase::Show();
    if (_talkAdContent) {
        TalkAdContent::ChangeAd(_talkAdContent.Get());
    }
    // The character dialog is passed as the callback of the illustration dialog instead of being
    // requested right beside it.
    CharacterManager::ShowUnLockIllustDialog([] { CharacterManager::ShowUnLockCharaDialog(nullptr); });
}

} // namespace game
