#pragma once

#include "game/framework/seams/AnalyticsEvents.h"

#include <string>

namespace game {

// The names of the analytics events and their parameters, and the
// attribution tokens. Tokens are account settings of the attribution
// service ("/analytics/attributionTokens/" + field name); a field with no
// setting has the empty token, which is never sent.
class AnalyticsConst {
public:
    // Destinations of the general sender.
    enum class eventStatus : int {
        all = 0,
        attribution = 1,
        engineAndApp = 2,
        engineAnalytics = 3,
        appAnalytics = 4
    };

    static constexpr const char* CustomEventName_PurchaseItem = "PurchaseItem";
    static constexpr const char* CustomEventName_Advertisement = AnalyticsEvents::Advertisement;
    static constexpr const char* CustomEventName_Share = AnalyticsEvents::Share;
    static constexpr const char* CustomEventName_Progress = AnalyticsEvents::Progress;
    static constexpr const char* CustomEventName_GetQuestReward = AnalyticsEvents::GetQuestReward;
    static constexpr const char* CustomEventName_UseItem = AnalyticsEvents::UseItem;
    static constexpr const char* CustomEventName_Other = AnalyticsEvents::Other;
    static constexpr const char* CustomEventName_debug = "debug";
    static constexpr const char* Name_debug = "debugs";

    static constexpr const char* Content_Friend = "Friend";
    static constexpr const char* Content_Still = "Still";
    static constexpr const char* Content_CharaClear = AnalyticsEvents::CharaClear;
    static constexpr const char* Content_CharaAfter = AnalyticsEvents::CharaAfter;
    static constexpr const char* Content_FirstOpen = "FirstOpen";
    static constexpr const char* Content_Login = "Login";
    static constexpr const char* Content_TutorialBegin = "TutorialBegin";
    static constexpr const char* Content_TutorialComplete = "TutorialComplete";
    static constexpr const char* Content_OfficialTwitter = AnalyticsEvents::OfficialTwitter;
    static constexpr const char* Content_OfficialTwitterReward = AnalyticsEvents::OfficialTwitterReward;
    static constexpr const char* Content_OfficialTwitterShare = AnalyticsEvents::OfficialTwitterShare;
    static constexpr const char* Content_OfficialTwitterShareReward =
        AnalyticsEvents::OfficialTwitterShareReward;
    static constexpr const char* Content_OfficialInstagramShare = AnalyticsEvents::OfficialInstagramShare;
    static constexpr const char* Content_OfficialInstagramShareReward =
        AnalyticsEvents::OfficialInstagramShareReward;
    static constexpr const char* Content_OfficialFacebookShare = AnalyticsEvents::OfficialFacebookShare;
    static constexpr const char* Content_OfficialFacebookShareReward =
        AnalyticsEvents::OfficialFacebookShareReward;
    static constexpr const char* Content_Quest_SnsPost = "SnsPost";
    static constexpr const char* Content_Quest_CharaClear = "CharaClear";
    static constexpr const char* Content_Quest_CharaAfter = "CharaAfter";
    static constexpr const char* Content_ShowReviewDialog = AnalyticsEvents::ShowReviewDialog;
    static constexpr const char* Content_MoveReviewPage = AnalyticsEvents::MoveReviewPage;
    static constexpr const char* Content_TapHouseAd = AnalyticsEvents::TapHouseAd;

    // The token of a field, e.g. Token("Progress_FirstOpen").
    static std::string Token(const std::string& field);
    // Progress_CharaClear01 .. 12 and Progress_CharaAfter01 .. 12.
    static std::string CharaClearToken(int character);
    static std::string CharaAfterToken(int character);
    // The token of a shop product by its catalogue index; empty for an index
    // without one.
    static std::string PurchaseItemToken(int catalogueIndex);
    // The field name behind PurchaseItemToken; empty for an index without one.
    static std::string PurchaseItemField(int catalogueIndex);
};

} // namespace game
