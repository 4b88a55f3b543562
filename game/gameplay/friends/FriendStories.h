#pragma once

#include "game/gameplay/Character.h"

#include <functional>

namespace game {

// The friends screen's story road without its views: replays of the date
// and after stories with their bookkeeping, and the restart of a chat from
// the profile dialog.
class FriendStories {
public:
    using Action = std::function<void()>;
    // Plays chapter 0 or 1 of character's story and calls finished once at
    // its end. Default: the story player under the friends screen.
    using StoryPlayer = std::function<void(Character character, int chapter, bool isReplay, Action finished)>;

    // A date story never watched plays as a first viewing (character 8's
    // story runs on into the favourite's after story); its end then does
    // the bookkeeping of a first viewing that the chat's date end would
    // have done: watched, and for character 8 the favourite's after story
    // watched with its special-illustration notice.
    static void TapDateStory(Character character, const StoryPlayer& play);
    // A watched after story asks for an interstitial only; a first one is
    // marked watched and the interstitial's close opens the illustration
    // notice. Locked: dialog 55 names him.
    static void TapAfterStory(Character character, const StoryPlayer& play);
    // Restart of his chat (the profile's retry): a rewarded video when the
    // chat is still running and one is ready, and without waiting for it
    // the chat restarted at step 0, opened, and his hearts received at 0.
    static void TalkReset(Character character);

    static void DateStoryFinished(Character character, bool wasWatched);
    static void AfterStoryFinished(Character character, bool wasWatched);
};

} // namespace game
