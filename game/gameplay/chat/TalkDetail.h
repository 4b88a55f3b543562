#pragma once

#include "game/framework/ScreenBase.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/LimeAnswer.h"
#include "game/gameplay/LimeType.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/TalkState.h"
#include "game/gameplay/Tutorial.h"

#include "engine/core/Handle.h"
#include "engine/reactive/Subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Button;
class ScrollRect;
class Text;
struct Sprite;
} // namespace engine

namespace game {

class ChoiceRetry;
class LimeBackEffect;
class LimeKeyboard;
class LimeMessage;
class LoveGauge;
class ResultAnimation;

// The chat screen: one character's conversation as bubbles, his waiting
// step, the answer keyboard, the gauge, the ending lines and the hand-over
// to the date story. It keeps no saved data: the chat progress store, the
// roster and the player record hold it all.
class TalkDetail : public ScreenBase {
public:
    using Action = std::function<void()>;

    static constexpr const char* RetryBannerText = "觀看廣告動畫以重新選擇";
    static constexpr const char* LowGaugeText =
        "他的好感度不足\n\n請活用提示眼鏡和重新回覆\n以加深與他的關係\n向好感度80%邁進吧！";
    static constexpr const char* NicknamePlaceholder = "●●●";
    static constexpr float KeyboardSeconds = 0.25f;
    // The settings entry of the translator's access code: when the backend's
    // "debug" text equals it, the answers show their points.
    static constexpr const char* TranslatorCodeSetting = "/debug/translatorAccessCode";

    // What the screen asks of parts built beside it. Unset: the story is
    // not played (its finished callback runs at once), the tutorial step
    // and the review request do nothing more (the request runs its follow-up).
    struct Outlets {
        // Plays his date story under parent; finished runs at its end.
        std::function<void(engine::GameObject* parent, Character character, bool isReplay, Action finished)>
            story;
        std::function<void(Tutorial step)> tutorialStart;
        std::function<void(Action after)> reviewRequest;
        // Opens his profile dialog; retry restarts the chat, close runs when
        // it closes. Unset: close runs at once.
        std::function<void(Character character, Action retry, Action close)> profile;
    };
    static void SetOutlets(Outlets outlets);
    // The profile dialog's part of the outlets, set by its module.
    static void SetProfileOpener(decltype(Outlets::profile) profile);
    // The story player's part of the outlets, set by the story module.
    static void SetStoryPlayer(decltype(Outlets::story) story);

    // The result rule: -1 to go on, else the ending state (as int).
    static int ChoiceResult(LimeType type, LimeAnswer answer, float gaugeAfter);
    // The low-gauge text rule of a bad end.
    static bool IsLowGaugeText(LimeAnswer finalAnswer, float gauge, LimeType type);
    // The rule applied to what the store holds for a chat that ended: its
    // last answer, the type of its last step and its saved gauge.
    static bool IsShowLoveGaugeNotClearBadEndText(Character character);
    static std::string GetAdjustTokenKey(Character character, bool isAfter);
    // His nickname placeholder replaced by the player's name.
    static std::string ReplaceNickname(const std::string& text);
    // The tutorial step is the next one to do.
    static bool IsNextTutorial(Tutorial step);

    // Screen contract.
    void Initialize() override;
    void Show() override;
    void ShowCallback() override;
    void PreHide() override;
    void Hide() override;
    void OnFrame() override;

    // The keyboard's handlers and the retry action (public: the tests and
    // the profile dialog reach them as the player would).
    void SwitchKeyboard();
    void Hint();
    void Choice(LimeAnswer answer);
    void LimeEndNext();
    void Reset();
    // The re-choose video's reward: the last answer is taken back.
    void ChoiceRetryReward();
    // The tester panel (debug builds only).
    void ToggleAnimationSkip();
    void DebugEnd(TalkState result, LimeAnswer answer, float gauge);
    bool IsDebugPanelShown() const;

    // What the tests read.
    Character GetCharacter() const { return _character; }
    TalkState GetTalkState() const { return _talkState; }
    bool IsKeyboardOpen() const { return _isKeyboradOpen; }
    bool IsEndTransition() const { return _isEndTransition; }
    LimeType GetLimeType() const { return _limeType; }
    const std::vector<int>& ChoiceHistory() const { return _choiceHistory; }
    std::vector<LimeMessage*> Bubbles() const;
    LimeKeyboard* Keyboard() const { return _keyboard.Get(); }
    ResultAnimation* Result() const { return _resultAnime.Get(); }
    LimeBackEffect* BackEffect() const { return _backEffect.Get(); }
    ChoiceRetry* Retry() const { return _choiceRetry.Get(); }
    LoveGauge* Gauge() const { return _gauge.Get(); }
    float BottomInset() const;
    float BottomAreaY() const;
    bool IsInputBlocked() const;

    void BindFields(engine::FieldBinder& binder) override;

private:
    void ShowSetting();
    void HideSetting();
    void UpdateUI();
    void UpdateLimeList();
    void AddFriendMessage(const TalkManager::Node& messages);
    void AddMessage(const std::string& text);
    void AddEndingBlock(const TalkManager::Node& block);
    void ChangeState(TalkState state);
    void ScrollBottom();
    void ConfirmTutorialSetting();
    void End(TalkState result, LimeAnswer answer, float gaugeValue);
    void OfferChoiceRetry();
    void ShowEndDialog(TalkState state);
    void DateStory();
    void ApplyLayout(bool adsRemoved);
    void BlockInput(bool block);
    void DestroyBubbles();
    void WireDebugPanel();
    void DebugReceiveTime();
    float LocalGauge() const;

    // The bubble templates: the player's and his.
    std::string _message = "Prefabs/Davo/LimeMessage";
    std::string _messageFriend = "Prefabs/Davo/LimeMessageFriend";
    engine::Handle<LimeKeyboard> _keyboard;
    engine::Handle<LoveGauge> _gauge;
    engine::Handle<engine::RectTransform> _rectBottomCanvas, _rtScrollView;
    engine::Handle<engine::ScrollRect> _scrollView;
    engine::Handle<engine::Image> _imgBg;
    engine::Handle<ChoiceRetry> _choiceRetry;
    engine::Handle<ResultAnimation> _resultAnime;
    engine::Handle<engine::CanvasGroup> _cgChoiceResult;
    engine::Handle<LimeBackEffect> _backEffect;

    LimeType _limeType = LimeType::Normal;
    bool _isKeyboradOpen = false;
    bool _isEndTransition = false;
    bool _isUnLockAfterStory = false;
    bool endBlocksReady_ = false;
    int scrollBottomFrames_ = 0;
    Character _character = Character::Chara1Quellin;
    TalkState _talkState = TalkState::None;
    std::vector<int> _choiceHistory;
    TalkManager::Node _nowLimeJson;
    float _tempGaugeValue = 0.0f;
    bool tempHint_ = false;
    int _endJsonNum = 0;
    TalkManager::Node _endJsonArray;
    float _baseSize = 312.0f;
    float _rectBottomCanvasSize = 176.0f;
    LimeAnswer _finalLimeAnswer = LimeAnswer::bad;
    bool _isDebug = false;
    bool _isAnimationSkip = false;
    engine::Handle<engine::GameObject> _debugs;
    engine::Handle<engine::Text> _txtAnimationSkip;
    engine::Handle<engine::Button> _btnAnimationSkip, _btnDebugReceive, _btnDebugRetry, _btnDebugBad1,
        _btnDebugBad2, _btnDebugDateEnd80, _btnDebugDateEnd100;
    engine::Subscription stateSubscription_;
    std::vector<engine::Handle<engine::GameObject>> bubbles_;
    std::string friendName_;
    std::shared_ptr<engine::Sprite> friendIcon_;
};

} // namespace game
