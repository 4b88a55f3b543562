#pragma once

namespace game {

// The event and parameter names that gameplay passes to IAnalyticsDispatch::Send and the
// dispatcher routes; AnalyticsConst uses the same texts, so the two cannot drift apart.
//   Advertisement  {token: token key, content}          rewarded-video use
//   Progress       {token: token key, content, value}   content CharaClear or CharaAfter
//   Share          {content: Friend or Still, value}    value = the character number
//   GetQuestReward {content}
//   UseItem        {item: Zund::Item as number, value}
//   Other          {content}                            review prompts, official accounts;
//                  content TapHouseAd also {screen: ScreenState as number, link}
struct AnalyticsEvents {
    static constexpr const char* Advertisement = "Advertisement";
    static constexpr const char* Progress = "Progress";
    static constexpr const char* Share = "Share";
    static constexpr const char* GetQuestReward = "GetQuestReward";
    static constexpr const char* UseItem = "UseItem";
    static constexpr const char* Other = "Other";
    // The title scene's start (no parameters).
    static constexpr const char* Initialized = "Initialized";
    // The tutorial's first step and its end (no parameters).
    static constexpr const char* TutorialBegin = "TutorialBegin";
    static constexpr const char* TutorialComplete = "TutorialComplete";

    static constexpr const char* ParamToken = "token";
    static constexpr const char* ParamContent = "content";
    static constexpr const char* ParamValue = "value";
    static constexpr const char* ParamItem = "item";
    static constexpr const char* ParamScreen = "screen";
    static constexpr const char* ParamLink = "link";

    static constexpr const char* CharaClear = "CharaClear";
    static constexpr const char* CharaAfter = "CharaAfter";
    static constexpr const char* OfficialTwitter = "OfficialTwitter";
    static constexpr const char* OfficialTwitterReward = "OfficialTwitterReward";
    static constexpr const char* OfficialTwitterShare = "OfficialTwitterShare";
    static constexpr const char* OfficialTwitterShareReward = "OfficialTwitterShareReward";
    static constexpr const char* OfficialInstagramShare = "OfficialInstagramShare";
    static constexpr const char* OfficialInstagramShareReward = "OfficialInstagramShareReward";
    static constexpr const char* OfficialFacebookShare = "OfficialFacebookShare";
    static constexpr const char* OfficialFacebookShareReward = "OfficialFacebookShareReward";
    static constexpr const char* ShowReviewDialog = "ShowReviewDialog";
    static constexpr const char* MoveReviewPage = "MoveReviewPage";
    static constexpr const char* TapHouseAd = "TapHouseAd";
};

} // namespace game
