/*
 * Decides what a tap on a story button does and what is saved when the story ends. The story
 * itself is played by a callback passed in, and its finished action leads to DateStoryFinished or
 * AfterStoryFinished, which save the flags and ask for the interstitial. Whether the story had
 * been watched is read before play starts and travels with that action. TalkReset stands apart and
 * restarts a chat.
 */
#include "game/gameplay/friends/FriendStories.h"

#include "game/framework/CommonManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IVideoAds.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/CharacterNotice.h"
#include "game/gameplay/TalkManager.h"

#include "engine/ui/Text.h"

#include <string>

namespace game {

namespace {

void NoticeIllust(Character character) {
    CharacterNotice::Open({Dialog::Name::UnLockSpecialIllust, CharacterManager::kIllustAtlas,
                           CharacterManager::kIllustPicture + std::to_string(CharacterNumber(character)), "",
                           false},
                          nullptr);
}

std::string WithName(std::string text, const std::string& name) {
    // Continues behind the inserted name, so a {0} inside the name cannot keep the loop running
    // forever.
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + name.size())) {
        text.replace(at, 3, name);
    }
    return text;
}

} // namespace

void FriendStories::TapDateStory(Character character, const StoryPlayer& play) {
    if (!CharacterManager::IsUnLockDateStory(character) || !play) {
        return;
    }
    const bool watched = CharacterManager::IsShowDateStory(character);
    // Chapter 0 is the date story; isReplay is false only for a first viewing.
    play(character, 0, watched, [character, watched] { DateStoryFinished(character, watched); });
}

void FriendStories::DateStoryFinished(Character character, bool wasWatched) {
    // The flag is tested again because it may have been saved while the story played; in that case
    // nothing is saved twice.
    if (!wasWatched && !CharacterManager::IsShowDateStory(character)) {
        CharacterManager::SaveShowDateStory(character, true);
        if (character == Character::Chara8Parvo) {
            const Character favourite = CharacterFromNumber(CharacterManager::GetFavoriteChara());
            // A favourite whose after story is already watched gets neither the flag nor the
            // notice again.
            if (IsCharacterNumber(CharacterNumber(favourite)) &&
                !CharacterManager::IsShowAfterStory(favourite)) {
                CharacterManager::SaveShowAfterStory(favourite, true);
                CharacterManager::SaveUnLockIllustDialog(favourite);
            }
        }
    }
    GameServices::Get<IVideoAds>().ShowInterstitial(nullptr);
}

void FriendStories::TapAfterStory(Character character, const StoryPlayer& play) {
    if (!CharacterManager::IsUnLockAfterStory(character)) {
        const std::string name = CharacterManager::GetCharacterName(character);
        DialogRequest request;
        request.dialogNo = static_cast<int>(Dialog::Name::AboutAfterStory);
        request.center = [](const DialogCloser& close) { close(nullptr, false); };
        request.customize = [name](DialogManager& dialog) {
            if (engine::Text* text = dialog.GetText(0)) {
                text->SetText(WithName(text->GetText(), name));
            }
        };
        CommonManager::OpenDialog(request);
        return;
    }
    if (!play) {
        return;
    }
    const bool watched = CharacterManager::IsShowAfterStory(character);
    // isReplay is true here even for a first viewing, so watched alone tells AfterStoryFinished
    // which case it was.
    play(character, 1, true, [character, watched] { AfterStoryFinished(character, watched); });
}

void FriendStories::AfterStoryFinished(Character character, bool wasWatched) {
    if (wasWatched || CharacterManager::IsShowAfterStory(character)) {
        GameServices::Get<IVideoAds>().ShowInterstitial(nullptr);
        return;
    }
    CharacterManager::SaveShowAfterStory(character, true);
    // The notice opens from the interstitial's callback, so the two do not compete for the screen.
    GameServices::Get<IVideoAds>().ShowInterstitial([character] { NoticeIllust(character); });
}

void FriendStories::TalkReset(Character character) {
    const TalkState state = TalkManager::GetTalkState(character);
    IVideoAds& ads = GameServices::Get<IVideoAds>();
    // Compares by enum order: states after Send start no movie, and neither does an ad that is not
    // ready. The reset below runs in either case.
    if (static_cast<int>(state) <= static_cast<int>(TalkState::Send) && ads.IsReadyPlayMovie()) {
        ads.PlayMovie(
            [] {
                GameServices::Get<IAnalyticsDispatch>().Send(
                    AnalyticsEvents::Advertisement,
                    {{AnalyticsEvents::ParamToken, "Advertisement_ScenarioReset"},
                     {AnalyticsEvents::ParamContent, "Advertisement_ScenarioReset"}});
            },
            nullptr, nullptr);
    }
    TalkManager::ResetCharacterTalk(character);
    // Saved before OpenLime so that the chat opens on the restarted state.
    TalkManager::SaveTalkState(character, TalkState::Send);
    TalkManager::OpenLime(character);
    CharacterManager::SaveHeartCount(character, 0);
}

} // namespace game
