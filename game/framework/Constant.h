/*
 * Supplies the program with compile-time numbers, colours, message texts and small text tables,
 * and declares functions for the values that are put together or looked up at run time. Nothing
 * here holds state. The texts are views of string literals, so they stay valid for the whole run
 * and may be kept without copying. Several numbers are also written out inside the texts, and some
 * tables are paired by index; the compiler checks neither, so such values have to be changed
 * together. The constants are compiled into the code that uses them, so a new value takes effect
 * once that code is rebuilt.
 */
#pragma once

#include "game/framework/EnumNames.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

// The game's tunable numbers and fixed texts. Seconds unless stated. In the
// texts "●●●" stands for the player's name; "{0}" items are filled by
// engine::Format. Identities (ad unit ids, store ids, social links) are
// settings, read through the functions at the end.
struct Constant {
    // Hearts, player name and items.
    static constexpr int DefaultHeartCount = 8;
    static constexpr int HeartRecoverTimeSec = 30;
    // With DefaultHeartCount at 8 and at most two purchases of 4, the highest heart limit is 8 + 2
    // × 4 = 16.
    static constexpr int HeartUpLimitAddValue = 4;
    static constexpr int HeartUpLimitMaxPurchasedCount = 2;
    static constexpr int NeedHeartCount = 10;
    static constexpr int TimeToDisplayHeartRecoveryButton = 50;
    // Both items are numbers padded to two digits, so 3 and 5 give "03:05" in front of the fixed
    // words.
    static constexpr std::string_view HeartFullRecover = "{0:00}:{1:00}後\n就能回復體力";
    static constexpr std::string_view DefaultPlayerName = "小花";
    // The same token is written out literally in MobileNotificationRegularMessages, so changing it
    // here alone would leave the old token in those texts.
    static constexpr std::string_view ReplacePlayerName = "●●●";
    static constexpr int NameInputLengthMin = 0;
    static constexpr int NameInputLengthMax = 20;
    static constexpr std::string_view NameValidateSuccess = "success";
    static constexpr std::string_view NameValidateError =
        "※英文字母、中文組合10個文字以内\n（暱稱在遊戲進行中也能變更）";
    static constexpr std::string_view UseItemConfirm = "要使用{0}嗎？";
    static constexpr std::string_view NotHaveItem = "您沒有「{0}」";
    static constexpr std::string_view HaveCount = "持有數：{0}";
    // By item number: candy 0, hint glasses 1.
    static constexpr std::array<std::string_view, 2> UseItemDescription = {"全面回復體力「♥」", "顯示答案"};
    // Counted in hours, not in seconds.
    static constexpr int TicketRecoveryHour = 5;
    static constexpr int TicketMaxCountDefault = 4;
    static constexpr int TicketMaxCountStoryPass = 6;
    static constexpr int ConsumeEnergy = 10;
    static constexpr int ConsumeTicket = 1;
    static constexpr int ConsumeHint = 15;
    static constexpr int ConsumeLogEnergy = 1;
    static constexpr int ClearBonusEnergy = 1;

    // Chat, love gauge and story.
    static constexpr float GoodValue = 10.0f;
    // The gauge numbers fit together: ten times GoodValue is HappyEndValue (100), twelve times
    // GoodValue is GaugeMaxValue (120), and twelve times BadValue is GaugeMinValue (-24). Changing
    // one step value shifts how many answers these marks are worth.
    static constexpr float BadValue = -2.0f;
    static constexpr float HappyEndValue = 100.0f;
    static constexpr float GaugeMaxValue = 120.0f;
    static constexpr float GaugeMinValue = -24.0f;
    // A fraction, as is AfterStoryUnlockPercent: 0.8 means 80%. ChoiceRetryPercent,
    // ShowInterAdPercent and MovieRecoveryPercent are whole percentages instead, where 25 means
    // 25%, so the two kinds cannot be compared or swapped without a factor of 100.
    static constexpr float DateStoryClearPercent = 0.8f;
    static constexpr float AfterStoryUnlockPercent = 0.95f;
    // In minutes the four steps are 2, 3, 5 and 8.
    static constexpr int NotSpecifiedTime1 = 120;
    static constexpr int NotSpecifiedTime2 = 180;
    static constexpr int NotSpecifiedTime3 = 300;
    static constexpr int NotSpecifiedTime4 = 480;
    static constexpr int ChoiceRetryPercent = 25;
    static constexpr std::string_view ChoiceRetryMessage = "觀看廣告動畫以重新選擇";
    // The 80% named in this text is DateStoryClearPercent written out by hand; it does not follow
    // when the constant changes.
    static constexpr std::string_view LoveGaugeNotClearBadEndText =
        "他的好感度不足\n\n請活用提示眼鏡和重新回覆\n以加深與他的關係\n向好感度80%邁進吧！";
    static constexpr std::string_view ImgMessage = "{0}傳送了照片";
    static constexpr float TextSpeed = 0.07f;
    // Bounds of a factor without a unit, not times in seconds: from half to three times.
    static constexpr float TextSpeedMagnificationMin = 0.5f;
    static constexpr float TextSpeedMagnificationMax = 3.0f;
    static constexpr float ScenarioFontSize = 42.0f;
    static constexpr float CharacterShakeAngle = 5.0f;
    static constexpr float CharacterShakeSpeed = 0.4f;

    // Screens and overlays.
    static constexpr float FadeWaitTimeSec = 0.6f;
    static constexpr float FadeDefaultTimeSec = 0.25f;
    static constexpr float ScrollBottomPosition = 164.0f;
    static constexpr float BannerHeightSize = 176.0f;
    static constexpr std::string_view SubTitleFriendCount = "好友（{0})";
    static constexpr std::string_view SubTitleSpecialIllust = "特典圖畫";
    static constexpr std::string_view UnLockSpecialIllust1 = "完成{0}的After Story就能解鎖";
    // The 95% in this text repeats AfterStoryUnlockPercent by hand, so the two must be changed
    // together.
    static constexpr std::string_view UnLockSpecialIllust2 =
        "【After Story的條件】\n・攻略完最初的8人\n・攻略完「{0}」且好感度95%以上";
    // Colours are text: "#" and then two hexadecimal digits each for red, green and blue.
    static constexpr std::string_view friendFav_On = "#E9A535";
    static constexpr std::string_view friendFav_Off = "#AFA7A7";
    static constexpr std::string_view TextHouseApp = "本公司的應用程式";
    // The header title of a screen by its ScreenState number; empty for screens without one.
    static std::string_view HeaderTitle(int screenState);
    // Titles and contents are paired by index, here and in the LostHeart and BadEndAlert tables
    // below: entry 0 of the titles heads entry 0 of the contents. A new page needs an entry in
    // both arrays and both sizes raised. An array with too few entries still compiles and is
    // filled up with empty texts.
    static constexpr std::array<std::string_view, 2> HomeHelpTitle = {"關於回信內容①", "關於回信內容②"};
    static constexpr std::array<std::string_view, 2> HomeHelpContents = {
        "再等一下下，他就會回信了！\n\n若想趕快與心愛的他對話\n試著送上妳的「♥」吧",
        "點擊他的照片就能送出「♥」\n\n若用♥填滿角色下方LIME量表\n馬上就能收到回訊！"};
    static constexpr std::array<std::string_view, 2> LostHeartTitle = {"想要送出更多「♥」的時候…①",
                                                                       "想要送出更多「♥」的時候…②"};
    // The second page names 8 and 16 hearts in words; these are the default and the highest limit
    // that follow from the heart constants above, and the text has to be edited when they change.
    static constexpr std::array<std::string_view, 2> LostHeartContents = {
        "使用「糖果」\n可全面回復體力♥\n\n任務獎勵和登入獎勵刮刮樂\n都能得到糖果\n快來加速進行兩人的進展吧！",
        "♥的體力數量通常可維持在8格\n若購買永久道具\n體力上限最多可突破至16格\n\n詳情請前往商店"};
    static constexpr std::array<std::string_view, 2> BadEndAlertTitle = {"注意 ①", "注意 ②"};
    // The second entry is built from several adjacent literals, which the compiler joins into one
    // text. A comma between them would start a third entry, which an array of two refuses to
    // compile.
    static constexpr std::array<std::string_view, 2> BadEndAlertContents = {
        "如果遊戲畫面出現白色閃爍\n表示對話可能會因為妳的回覆而結束！\n\n請慎重地回覆對方吧",
        "「提示眼鏡」\n該道具可以顯示每次回信時的答案\n在回信前選擇「查看提示」即可使用\n\n除了在商店購買以外"
        "\n任務獎勵"
        "和登入獎勵刮刮樂\n也能得到提示眼鏡"};

    // Ads.
    static constexpr int ShowInterAdPercent = 25;
    static constexpr int ShowInterAdWaitTime = 60;
    static constexpr float RewardVideoBgmVolume = 0.25f;
    static constexpr int RewardVideFailedToLoadLimit = 20;
    static constexpr int MovieRecoveryPercent = 70;
    static constexpr std::string_view AdUnitID_RewardedInterstitial_Android = "";
    static constexpr std::string_view AdUnitID_RewardedInterstitial_iOS = "";

    // Shop and time sale.
    static constexpr int TimeSalePeriod = 2;
    // The same span as TimeSalePeriod, 2 days × 24 hours = 48, so both constants must change
    // together.
    static constexpr int TimeSalePeriodHour = 48;
    // The two parts are joined with nothing between them; a wanted space has to come in with one
    // of the arguments.
    static constexpr std::string_view TimeSaleSamPriceText = "{0}{1}";
    // A remaining time is shown in one unit, not as a mix: this text and the next two each take a
    // single number, in hours, minutes or seconds.
    static constexpr std::string_view TimeSaleRemainingTimeHourText = "剩下{0}小時";
    static constexpr std::string_view TimeSaleRemainingTimeMinuteText = "剩下{0}分";
    static constexpr std::string_view TimeSaleRemainingTimeSecondText = "剩下{0}秒";
    static constexpr std::string_view ButtonTextPurchased = "已獲得";
    static constexpr std::string_view ShopIndicationPaymentServicesAct = "顯示支付服務法";
    static constexpr std::string_view ShopIndicationActOfSpecifiedCmTrans = "顯示特定商品交易法";

    // Backend texts.
    static constexpr std::string_view ZundErrorMaintenanceTitle = "確認";
    static constexpr std::string_view ZundErrorMaintenancesText =
        "目前伺服器正在維修中\n暫時無法進行遊戲\n在維修結束前煩請稍作等候";
    static constexpr std::string_view ZundErrorMaintenanceButtonText = "官方Twitter";
    static constexpr std::string_view ZundErrorTitleServiceEnd = "服務終止";
    static constexpr std::string_view ZundErrorMessageServiceEnd = "本應用程式的服務已經終止";
    static constexpr std::string_view ZundErrorTitleConnectingError = "網路連接錯誤";
    // Ends in a colon and has no "{0}": the error code is appended to the text, not filled in by
    // formatting. The same goes for the relaunch text below.
    static constexpr std::string_view ZundErrorMessageConnectingErrorTitleBack = "返回主畫面\n錯誤代碼：";
    static constexpr std::string_view ZundErrorMessageConnectingErrorAppReLaunch =
        "請在通訊良好的環境\n重新啟動應用程式\n錯誤代碼：";
    static constexpr std::string_view GiftTitlePresentBox = "プレゼント受け取り";

    // Sharing and official accounts.
    static constexpr float ShareDelay = 0.8f;
    // Complete in itself, hashtags included, so adding ShareTextCommonText to it would show the
    // hashtags twice.
    static constexpr std::string_view ShareTextStill =
        "來自帥哥們的短訊！？\n可以和各種不同個性的帥哥男角們互傳訊息！短訊APP×戀愛遊戲\n\n▼妳會回信給誰呢？"
        "\n{0}\n\n"
        "#Solvara #Mirelune";
    // Starts with a line break because it is joined directly to the end of a ShareTextProfile
    // entry.
    static constexpr std::string_view ShareTextCommonText =
        "\n▼Solvara～Mirelune！～\n{0}\n\n#Solvara #Mirelune";
    // By character number − 1; shared followed by ShareTextCommonText.
    static constexpr std::array<std::string_view, 12> ShareTextProfile = {
        "青梅竹馬傳來訊息說「絕對不要來園遊\n會」...為什麼這麼突然！？",
        "平易近人的學弟傳訊息跟我要「獎勵」！\n該怎麼辦才好呢～♪（笑）",
        "喜歡甜食的學長突然傳來一張馬芬蛋糕的照片♪\n但為什麼一句話都沒說...？",
        "大我八歲的高中老師小秋，也是我的青梅竹馬大哥哥。\n他到現在還是把我當成小孩子...",
        "弟弟的好朋友突然傳來「有點事想談談」的訊息...！？",
        "他是個性格開朗的美髮師助理。\n但是好像跟平常不太一樣...？",
        "他是個比我年長且認真的社會人士。\n要怎麼做才能讓他跟我約會呢？",
        "在聯誼派對上認識的他傳來了訊息！\n…咦？我們有交換LIME嗎？",
        "他是有點S屬性的同年級同學。\n今天罕見地相當坦率…！？",
        "同一個研究室、沉默寡言的他傳來訊息說不參加集訓…",
        "有點傲嬌的遠房表弟。\n他久違地要來我家過夜…",
        "像不良少年的學弟傳來了訊息「有事想問\n妳」…！？",
    };
    static constexpr int TwitterFollowReward = 2;
    static constexpr int TwitterFollowNewReward = 1;
    static constexpr int InstagramFollowReward = 1;
    static constexpr int FacebookFollowReward = 1;

    // Local notifications.
    static constexpr int MobileNotificationRegularHour = 20;
    // Offsets in days, not seconds.
    static constexpr std::array<int, 2> MobileNotificationRegularSendDayAfters = {1, 5};
    static constexpr int MobileNotificationSeveralDaySendTicketLeftOve = 5;
    static constexpr std::string_view MobileNotificationRegularTitle = "他傳來了新訊息";
    static constexpr std::string_view MobileNotificationNewMessage = "您有新訊息";
    // Android shows the name and description of a notification channel to the player in the system
    // settings, so the channel texts are visible wording and not internal keys.
    static constexpr std::string_view MobileNotificationNewMessageChannelTitle = "新訊息";
    static constexpr std::string_view MobileNotificationNewMessageChanneDescription = "您有新訊息。";
    static constexpr std::string_view MobileNotificationRegularChannelTitle = "Notification";
    static constexpr std::string_view MobileNotificationRegularChannelDescription = "Notification";
    static constexpr std::string_view MobileNotificationTimeSaleEndTitle = "⏰距離結束還有{0}小時";
    static constexpr std::string_view MobileNotificationTimeSaleEnd =
        "對攻略男角們有幫助的道具限定優惠中！請盡情享受與他的甜蜜對話吧✨";
    // The message part of each character's daily reminder, by character number − 1.
    static constexpr std::array<std::string_view, 12> MobileNotificationRegularMessages = {
        "肚子好餓…妳吃飯了嗎？",
        "|･ω･）偷看",
        "我發現了一間新的蛋糕店，下次一起去吧？",
        "●●●！在睡覺嗎？",
        "●●●姊，醒著嗎？",
        "偶爾來店裡找我玩唷～！",
        "忙完了嗎？可以給我點時間嗎？",
        "●●●，妳現在在做什麼…？",
        "喂，快回我，三秒內",
        "能聊一下嗎",
        "誒 ，●●●，反正也是閒著吧？陪我一下。",
        "這支筆不是妳的嗎？又掉東掉西。",
    };
    // A reminder body: the character's full display name, "：" and his message.
    static std::string MobileNotificationRegular(int character, std::string_view fullDisplayName);

    // The numbers are written out so that adding or reordering names does not shift them.
    // MultiEffect and ShakeScreen have no name for 0; TimeSaleType calls it None.
    GAME_NESTED_ENUM(TimeSaleType, None = 0, PrologueFinish = 1, EndFinish = 2)
    GAME_NESTED_ENUM(MultiEffect, ShakeScreen = 1)
    GAME_NESTED_ENUM(ShakeScreen, Short = 1, Medium = 2, Long = 3)

    // Settings ("/ads/...", "/store/...", "/social/...", "/displayAppName").
    static std::string AdUnitID_Banner_Android();
    // Unlike the constants above, these functions return a new string on each call. Keep the
    // result in a std::string; a string_view made from the temporary would dangle after the
    // statement.
    static std::string AdUnitID_Rectangle_Android();
    static std::string AdUnitID_Inter_Android();
    static std::string AdUnitID_RewardVideo_Android();
    static std::string AdUnitID_Banner_iOS();
    static std::string AdUnitID_Rectangle_iOS();
    static std::string AdUnitID_Inter_iOS();
    static std::string AdUnitID_RewardVideo_iOS();
    static std::string DisplayAppName();
    static std::string BundleID();
    static std::string AppleID();
    static std::string OfficialTwitterUrl();
    static std::string DeveloperTwitterUrl();
    static std::string OfficialFacebookUrl();
    static std::string OfficialInstagramUrl();
};

} // namespace game
