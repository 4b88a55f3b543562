/*
 * Turns enum members into the text keys of the save maps and names the save files themselves. A
 * member's name is the stored text, so renaming one makes values saved under the old name
 * unreachable. Members of different enums can give the same key, such as Status in Character and
 * Talk, and only the choice of file keeps them apart. The SaveFileName values must stay
 * consecutive from 0, because SaveManager casts loop indices to them and uses them as vector
 * positions.
 */
#pragma once

#include "game/framework/EnumNames.h"

#include <string>
#include <vector>

namespace game {

// Storage keys: an enum member's name, then "_" and each parameter in order.
class SaveKey {
public:
    // The save files, in the fixed order of every loop over files.
    GAME_NESTED_ENUM(SaveFileName, common = 0, player = 1, character = 2, talk = 3, quest = 4, _dammy = 5)

    GAME_NESTED_ENUM(Common, datetime = 0, zund_item_no, zund_local_gifts, ShopIsHavePurchaseOnceOnly,
                     LastBuyDatePurchaseOnceOnlyDay, ShopTimeSaleEndDateTime, ShopTimeSaleType,
                     ShopAttentionRead, SoundBgmVol, SoundSEVol, SoundVoiceVol, IsLocalNotice, IsVibration,
                     IsAgreeTermsOfService, TextSpeedMagnification, DialogBrowsed, ShareCount,
                     LatestLoginDate, LoginDayCount, GetLoginBonusLastDate, IsShowMovieLoginBonus,
                     ShowHouseAdCount, TimeZone, TZARDate, TZARTimeSpan, TZARTransitionTimeEnd,
                     TZARTransitionTimeStart, IsMidnightNotice)

    GAME_NESTED_ENUM(Player, Name = 0, TutorialProgress, IsTutorialFinish, TutorialFinishDateTime,
                     HeartMaximumRecoverTime, HeartCount, UseHeartCount, UseItemCount, RetryCount,
                     GameOverCount, VoiceCheckFinish, ChoiceLoginScratchIndex, IsLoginScratchSuccessfully,
                     IsLoginScratchMovieCompleted, LoginScratchKvp, IsShowTwitterDialog,
                     IsGetTwitterFollowReward, IsShowTwitterFollowRewardDialog, IsGetTwitterReward,
                     IsShowTwitterRewardDialog, IsGetFacebookReward, IsShowFacebookRewardDialog,
                     IsGetInstagramReward, IsShowInstagramRewardDialog, IsGetMyPageReward)

    GAME_NESTED_ENUM(Character, Status = 0, MaxLoveGauge, HeartCount, IsUnLockDateStory, IsUnLockAfterStory,
                     IsShowDateStory, IsShowAfterStory, UnLockCharaDialog, UnLockIllustDialog, FavoriteChara)

    GAME_NESTED_ENUM(Talk, Status = 0, IsHint, LoveGauge, ChoiceHistory, CurrentTalkKey, LatestTime,
                     ReceiveTime, IsReadLime, IsFirstOpen)

    GAME_NESTED_ENUM(Quest, IsReceived = 0)

    // Keys of the device preference store, not of the save files.
    GAME_NESTED_ENUM(PlayerPrefs, todays = 0, tmp_todays, debugDateChange, debugDateChangeDateTime,
                     zund_last_read_notices, debugModeTestServer, zund_inheritance_complete)

    template <class E> static std::string GetSaveKey(E member) { return EnumToName(member); }

    // Appends the numbers in decimal, so the order of param is part of the key: Talk::Status with
    // {3, 12} gives "Status_3_12", and {12, 3} is another key. An empty list gives the plain
    // member name.
    template <class E> static std::string GetSaveKey(E member, const std::vector<int>& param) {
        std::string key = EnumToName(member);
        for (int p : param) {
            key += "_" + std::to_string(p);
        }
        return key;
    }

    // The strings are joined as they are: {"3", "12"} gives the same key as the numbers 3 and 12,
    // and {"a_b"} the same as {"a", "b"}.
    template <class E> static std::string GetSaveKey(E member, const std::vector<std::string>& param) {
        std::string key = EnumToName(member);
        for (const std::string& p : param) {
            key += "_" + p;
        }
        return key;
    }
};

} // namespace game
