/*
 * Runs the friends screen by subscribing its rows and illustration tiles to CharacterManager and
 * TalkManager properties and by routing taps to stories and dialogs. Initialize sets up the
 * subscriptions; from then on changes of saved state reach the views through the callbacks, and a
 * tap that saves state, such as choosing a favourite, comes back the same way. Story rules live in
 * FriendStories, which calls back into PlayStory to create the story view. Rows and tiles are
 * found by character number.
 */
#include "game/gameplay/friends/Friend.h"

#include "game/framework/CommonManager.h"
#include "game/framework/Constant.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/charainfo/CharacterProfile.h"
#include "game/gameplay/friends/FriendContent.h"
#include "game/gameplay/friends/FriendStories.h"
#include "game/gameplay/friends/IllustContent.h"
#include "game/gameplay/friends/SpecialIllust.h"
#include "game/gameplay/story/StoryScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {

namespace {

// Replaces each {0} in text with value. The search resumes behind the inserted value, so a value
// that itself contains {0} is not expanded again and the loop ends.
std::string WithValue(std::string text, const std::string& value) {
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) {
        text.replace(at, 3, value);
    }
    return text;
}

void ShowBadge(engine::Image* badge, bool shown) {
    if (badge) {
        badge->GetGameObject()->SetActive(shown);
    }
}

} // namespace

void Friend::BindFields(engine::FieldBinder& binder) {
    ScreenBase::BindFields(binder);
    binder.Bind("_friendContent", _friendContent);
    binder.Bind("_illustContent", _illustContent);
    binder.Bind("_txtFriendCount", _txtFriendCount);
    binder.Bind("_rectScroll", _rectScroll);
    binder.Bind("_scrollRect", _scrollRect);
}

// The list is in character order, number 1 at index 0. A number of 0 would give -1, which wraps to
// a huge unsigned index and fails the size test, so it yields null like a number past the end.
FriendContent* Friend::Row(Character character) const {
    const auto index = static_cast<std::size_t>(CharacterNumber(character) - 1);
    return index < _friendContent.size() ? _friendContent[index].Get() : nullptr;
}

IllustContent* Friend::Tile(Character character) const {
    const auto index = static_cast<std::size_t>(CharacterNumber(character) - 1);
    return index < _illustContent.size() ? _illustContent[index].Get() : nullptr;
}

void Friend::Initialize() {
    ScreenBase::Initialize();
    FollowAdRemoval();
    for (Character character : kAllCharacters) {
        BindRow(character);
    }
    FollowFavorite();
    CharacterManager::CharacterUnlockCountProperty().Subscribe(*this, [this](int count) {
        if (_txtFriendCount) {
            _txtFriendCount->SetText(
                WithValue(std::string(Constant::SubTitleFriendCount), std::to_string(count)));
        }
    });
}

void Friend::FollowAdRemoval() {
    if (_rectScroll) {
        // Read before the subscription below, because its callback overwrites this same offset.
        templateInset_ = _rectScroll->OffsetMin().y;
    }
    auto removed = GameServices::Get<IAdController>().IsAdDeleteProperty();
    if (!removed) {
        return;
    }
    // With a template inset of 20 the bottom is 196 while ads are shown (20 + 176) and 164 once
    // they are removed. The x offset is kept.
    removed->Subscribe(*this, [this](bool isRemoved) {
        if (engine::RectTransform* rect = _rectScroll.Get()) {
            // From the template's inset each time, so repeated values do not add up.
            const float bottom = isRemoved ? kInsetWithoutAds : templateInset_ + kBannerInset;
            rect->SetOffsetMin({rect->OffsetMin().x, bottom});
        }
    });
}

void Friend::BindRow(Character character) {
    FriendContent* row = Row(character);
    if (!row) {
        return;
    }
    if (IllustContent* tile = Tile(character)) {
        tile->OnTapIllust([this, character] { TapIllust(character); });
    }
    // This callback only switches a row on; states other than Unlock leave its visibility as it
    // is.
    CharacterManager::GetCharaStateProperty(character).Subscribe(*this, [row](CharacterState state) {
        if (state == CharacterState::Unlock) {
            row->GetGameObject()->SetActive(true);
        }
    });
    // The four flags share one handler that ignores the value passed in and reads all of them
    // afresh, because a badge depends on a pair of flags: unlocked but not yet watched.
    auto refresh = [this, character](bool) { RefreshStories(character); };
    CharacterManager::GetUnLockDateStoryProperty(character).Subscribe(*this, refresh);
    CharacterManager::GetShowDateStoryProperty(character).Subscribe(*this, refresh);
    CharacterManager::GetUnLockAfterStoryProperty(character).Subscribe(*this, refresh);
    CharacterManager::GetShowAfterStoryProperty(character).Subscribe(*this, refresh);
    TalkManager::GetTalkStateProperty(character).Subscribe(*this, [row, character](TalkState state) {
        if (state == TalkState::DateEnd) {
            row->UpdateMaxLoveGauge(CharacterManager::GetMaxLoveGauge(character));
        }
    });
    if (engine::Text* name = row->TextName()) {
        name->SetText(CharacterManager::GetCharacterName(character));
    }
    row->UpdateMaxLoveGauge(CharacterManager::GetMaxLoveGauge(character));
    row->OnTapCharaIcon([this, character] {
        // The dialog's callback may run after this screen is gone, so it holds a handle and does
        // nothing once that is empty.
        engine::Handle<Friend> self(this);
        CharacterProfile::CreateDialog(
            character,
            [self, character] {
                if (self) {
                    self->TalkReset(character);
                }
            },
            nullptr);
    });
    row->OnTapDateStory([this, character] { TapDateStory(character); });
    row->OnTapAfterStory([this, character] { TapAfterStory(character); });
    row->OnTapFavorite([character] { CharacterManager::SaveFavoriteChara(character); });
}

// Redraws one character's story buttons, badges and tile from the saved flags. The tile is left
// alone until the after story is unlocked.
void Friend::RefreshStories(Character character) {
    FriendContent* row = Row(character);
    if (!row) {
        return;
    }
    const bool dateUnlocked = CharacterManager::IsUnLockDateStory(character);
    const bool afterUnlocked = CharacterManager::IsUnLockAfterStory(character);
    const bool afterWatched = CharacterManager::IsShowAfterStory(character);
    row->UnLockDateStory(dateUnlocked);
    row->UnLockAfterStory(afterUnlocked);
    ShowBadge(row->ImgBatchDateStory(), dateUnlocked && !CharacterManager::IsShowDateStory(character));
    ShowBadge(row->ImgBatchAfterStory(), afterUnlocked && !afterWatched);
    if (IllustContent* tile = Tile(character); tile && afterUnlocked) {
        tile->UnLockAfterStory(afterWatched, CharacterNumber(character));
    }
}

void Friend::FollowFavorite() {
    CharacterManager::GetFavoriteCharaProperty().Subscribe(*this, [this](int favourite) {
        // favorite_ still holds the former choice at this point, so that row loses its mark before
        // the new number is stored. If both numbers are the same, the mark is cleared and then set
        // again.
        if (IsCharacterNumber(favorite_)) {
            if (FriendContent* previous = Row(CharacterFromNumber(favorite_))) {
                previous->UpdateFavorite(false);
            }
        }
        favorite_ = favourite;
        if (IsCharacterNumber(favourite)) {
            if (FriendContent* row = Row(CharacterFromNumber(favourite))) {
                row->UpdateFavorite(true);
            }
        }
    });
}

void Friend::ScrollToTop() {
    engine::Log::Info("Top");
    if (_scrollRect) {
        _scrollRect->SetVerticalNormalizedPosition(1.0f);
    }
}

void Friend::TalkReset(Character character) {
    FriendStories::TalkReset(character);
}

// If no story view can be created, finished is not called, so the bookkeeping that FriendStories
// put into it does not run.
void Friend::PlayStory(Character character, int chapter, bool isReplay, std::function<void()> finished) {
    StoryScreen* story = StoryScreen::CreateStoryScreen(GetGameObject());
    if (!story) {
        return;
    }
    story->Init(CharacterNumber(character), chapter, isReplay, std::move(finished));
}

// FriendStories decides whether the story may play and calls the lambda with chapter 0 and a
// finished action, which PlayStory passes on to the story view.
void Friend::TapDateStory(Character character) {
    engine::Handle<Friend> self(this);
    FriendStories::TapDateStory(character, [self](Character c, int chapter, bool replay, auto finished) {
        if (self) {
            self->PlayStory(c, chapter, replay, std::move(finished));
        }
    });
}

void Friend::TapAfterStory(Character character) {
    engine::Handle<Friend> self(this);
    FriendStories::TapAfterStory(character, [self](Character c, int chapter, bool replay, auto finished) {
        if (self) {
            self->PlayStory(c, chapter, replay, std::move(finished));
        }
    });
}

void Friend::TapIllust(Character character) {
    if (CharacterManager::IsShowAfterStory(character)) {
        SpecialIllust::Create(CharacterNumber(character));
        return;
    }
    const std::string name = CharacterManager::GetCharacterName(character);
    DialogRequest request;
    request.dialogNo = static_cast<int>(Dialog::Name::NotReleaseSpecialIllust);
    request.center = [](const DialogCloser& close) { close(nullptr, false); };
    request.customize = [name](DialogManager& dialog) {
        // Both texts are treated as patterns that may contain {0}; one that is missing is skipped.
        for (int i : {0, 1}) {
            if (engine::Text* text = dialog.GetText(i)) {
                text->SetText(WithValue(text->GetText(), name));
            }
        }
    };
    CommonManager::OpenDialog(request);
}

} // namespace game
