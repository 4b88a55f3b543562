/*
 * Gives every dialog a fixed number and a name that can be looked up at run time. Code passes the
 * number around as a plain int, for example as a registration key or as the "dialogID" of a
 * notification, while definitions are found by name. Both halves therefore act as identifiers
 * shared with data and code elsewhere.
 */
#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// The dialogs, numbered from 1; a member's name is the key of its definition.
// 25 to 27 and 38 to 41 stay unused so that the other numbers never move.
struct Dialog {
    // Each member carries an explicit value, so adding one in the middle shifts no other; give a
    // new dialog a number not yet taken. Renaming a member changes the key its definition is found
    // by, so the two must change together. As an example, DebugNuvanuvaJsonUpdate is cast to 2,
    // and its setup and its button notification both rely on that same 2.
    GAME_NESTED_ENUM(
        Name, DebugModeSwitch = 1, DebugNuvanuvaJsonUpdate = 2, Debug501DataReset = 3, DebugDateChange = 4,
        ContactConfirm = 5, ContactPrivacyText = 6, GiftReceived = 7, ZundGiftAllReceived = 8,
        ZundReRequestComplete = 9, ZundFailedUsePointNotConsumed = 10,
        ZundInheritanceCompleteDataReseted = 11, ZundInheritanceComplete = 12, DateChange = 13,
        DownloadConfirm = 14, DownloadComplete = 15, MaintenanceTitleBack = 16, ForceUpdate = 17,
        FirstAppLaunchTermsOfServiceBefore = 18, FirstAppLaunchTermsOfService = 19, CacheClearConfirm = 20,
        CacheClearRunning = 21, CacheClearFinish = 22, NeedDownloadConfirm = 23, ShopIndication = 24,
        MovieIsNotReadyPlay = 28, BadEndRetry = 29, ResetRetry = 30, MovieChoiceRetry = 31,
        MaintenanceOfficialTwitter = 32, ZundError = 33, ConfirmLoveGauge = 34, ContactPrivacyTextCheck = 35,
        OfficialSNS = 36, CharacterProfileNoStill = 37, TutorialNotComplete = 42, NotReleaseCharacter = 43,
        CharacterProfile = 44, UnLockSpecialIllust = 45, NotReleaseSpecialIllust = 46,
        NewReleaseCharacter = 47, NewReleaseCharacter2 = 48, NewCharacterInfo = 49, TutorialEnd = 50,
        NewCharacterInfo2 = 51, NewCharacterInfo3 = 52, UnLockAfterStory = 53, TutorialReleaseCharacter = 54,
        AboutAfterStory = 55, NotAchieved = 56, Credit = 57, GoToTitle = 58, NameChange = 59,
        NameChangeConfirm = 60, GetItem = 61, OfficialTwitter = 62, UseItem = 63, NotHaveItem = 64,
        HomeHelp = 65, CandyNotAvailable = 66, LostHeart = 67, BadEndAlert = 68, HouseAd = 69,
        SkipConfirm = 70, HouseAdNewGame = 71, TestDayone = 72, ShopPurchasedConsumables = 73,
        ShopPurchasedHeartLimitUp = 74, ShopPurchasedBeginnerSet = 75, ShopPurcahsedAdDelete = 76,
        ReviewRequestHappyEnd = 77, ReviewRequestHappyEndPositive = 78, ReviewRequestHappyEndNegative = 79,
        VoiceCheckConfirm = 80, VoiceCheckDetail = 81, VoiceCheckFinish = 82, ShopPurchasedTimeSaleSet = 83,
        ShopAttention = 84, TimeSale = 85)
};

} // namespace game
