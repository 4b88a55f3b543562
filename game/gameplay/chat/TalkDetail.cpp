/*
 * Runs the chat with one character: rebuilds the conversation from the stored history, takes
 * answers and plays endings. The stored talk state drives it, since ShowSetting and Reset
 * subscribe ChangeState, which posts messages and sets the lock and the alert effects. An answer
 * passes from the keyboard through Choice, which works out a possible ending before submitting and
 * then starts the rating animation or End. During an ending _isEndTransition suspends the usual
 * reaction to states, and taps on the bar reach LimeEndNext until DateStory or ShowEndDialog
 * follows. Callbacks for dialogs, movies and the profile hold a Handle, as they may outlive the
 * screen.
 */
#include "game/gameplay/chat/TalkDetail.h"

#include "game/backend/ZundManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Connecting.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DialogManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/Utility.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IVideoAds.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/LimeEnding.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/chat/ChoiceRetry.h"
#include "game/gameplay/chat/LimeBackEffect.h"
#include "game/gameplay/chat/LimeImageZoom.h"
#include "game/gameplay/chat/LimeKeyboard.h"
#include "game/gameplay/chat/LimeMessage.h"
#include "game/gameplay/chat/LoveGauge.h"
#include "game/gameplay/chat/ResultAnimation.h"
#include "game/gameplay/overlay/Header.h"
#include "game/gameplay/overlay/UIManager.h"
#include "game/gameplay/player/PlayerDialogs.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

#include <cstdio>

namespace game {

namespace {

// One table serves all instances, so the outlets can be set before a chat screen exists.
TalkDetail::Outlets& OutletTable() {
    static TalkDetail::Outlets outlets;
    return outlets;
}

// Existence is checked before the fetch, so callers get null while there is no header.
Header* FindHeader() {
    return UIManager::IsExistUI(UI::State::Header) ? UIManager::Get<Header>(UI::State::Header) : nullptr;
}

void SendAnalytics(const std::string& event, const std::string& token, const std::string& content,
                   int value) {
    GameServices::Get<IAnalyticsDispatch>().Send(event, {{AnalyticsEvents::ParamToken, token},
                                                         {AnalyticsEvents::ParamContent, content},
                                                         {AnalyticsEvents::ParamValue, value}});
}

bool IsEnding(TalkState state) {
    return state == TalkState::BadEnd1 || state == TalkState::BadEnd2 || state == TalkState::DateEnd;
}

} // namespace

void TalkDetail::SetOutlets(Outlets outlets) {
    OutletTable() = std::move(outlets);
}

// Replaces a single entry and leaves the others; a later SetOutlets call overwrites it again.
void TalkDetail::SetProfileOpener(decltype(Outlets::profile) profile) {
    OutletTable().profile = std::move(profile);
}

void TalkDetail::SetStoryPlayer(decltype(Outlets::story) story) {
    OutletTable().story = std::move(story);
}

void TalkDetail::BindFields(engine::FieldBinder& binder) {
    ScreenBase::BindFields(binder);
    binder.Value("_message", _message);
    binder.Value("_messageFriend", _messageFriend);
    binder.Bind("_keyboard", _keyboard);
    binder.Bind("_rectBottomCanvas", _rectBottomCanvas);
    binder.Bind("_rtScrollView", _rtScrollView);
    binder.Bind("_scrollView", _scrollView);
    binder.Bind("_imgBg", _imgBg);
    binder.Bind("_choiceRetry", _choiceRetry);
    binder.Bind("_resultAnime", _resultAnime);
    binder.Bind("_cgChoiceResult", _cgChoiceResult);
    binder.Bind("_backEffect", _backEffect);
    binder.Bind("_debugs", _debugs, false);
    binder.Bind("_txtAnimationSkip", _txtAnimationSkip, false);
    binder.Bind("_btnAnimationSkip", _btnAnimationSkip, false);
    binder.Bind("_btnDebugReceive", _btnDebugReceive, false);
    binder.Bind("_btnDebugRetry", _btnDebugRetry, false);
    binder.Bind("_btnDebugBad1", _btnDebugBad1, false);
    binder.Bind("_btnDebugBad2", _btnDebugBad2, false);
    binder.Bind("_btnDebugDateEnd80", _btnDebugDateEnd80, false);
    binder.Bind("_btnDebugDateEnd100", _btnDebugDateEnd100, false);
}

// ---- rules ----

int TalkDetail::ChoiceResult(LimeType type, LimeAnswer answer, float gaugeAfter) {
    const TalkState state = LimeEnding::Decide(type, answer, gaugeAfter);
    // -1 means that the conversation goes on. Any other value is the ending state as a number,
    // which Choice casts back for End.
    return state == TalkState::Wait ? -1 : static_cast<int>(state);
}

// True when the last answer itself was not bad and the gauge fell short on a step whose type
// checks it. ShowEndDialog then explains the ending by the gauge.
bool TalkDetail::IsLowGaugeText(LimeAnswer finalAnswer, float gauge, LimeType type) {
    return finalAnswer != LimeAnswer::bad && gauge < LimeEnding::kDateEndGauge &&
           (type == LimeType::BadLessOrUnder80BadEnd2 || type == LimeType::GoodLessOrUnder80BadEnd2);
}

bool TalkDetail::IsShowLoveGaugeNotClearBadEndText(Character character) {
    const std::vector<int> history = TalkManager::GetChoiceHistory(character);
    if (history.empty()) {
        return false;
    }
    // The step index matches the position in the history: after 5 answers the last step is 4, and
    // back() is the answer given to it.
    const int last = static_cast<int>(history.size()) - 1;
    const auto type = static_cast<LimeType>(TalkManager::GetLimeContent(character, last)["limeType"].AsInt());
    return IsLowGaugeText(static_cast<LimeAnswer>(history.back()), TalkManager::GetLoveGauge(character),
                          type);
}

// Character number 3 gives "Progress_CharaClear03", or "Progress_CharaAfter03" with isAfter. A
// number outside the valid range gives an empty key.
std::string TalkDetail::GetAdjustTokenKey(Character character, bool isAfter) {
    const int number = CharacterNumber(character);
    if (!IsCharacterNumber(number)) {
        return {};
    }
    char key[32];
    std::snprintf(key, sizeof key, "%s%02d", isAfter ? "Progress_CharaAfter" : "Progress_CharaClear", number);
    return key;
}

std::string TalkDetail::ReplaceNickname(const std::string& text) {
    const std::string& name = PlayerManager::Name();
    std::string out;
    const std::string mark = NicknamePlaceholder;
    // The search resumes behind each mark in the source text and does not look at inserted names,
    // so a name that contains the mark cannot cause endless replacement. Text without a mark is
    // copied whole by the last append.
    std::size_t from = 0;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, from)) {
        out.append(text, from, at - from).append(name);
        from = at + mark.size();
    }
    return out.append(text, from, std::string::npos);
}

bool TalkDetail::IsNextTutorial(Tutorial step) {
    return !PlayerManager::IsTutorialFinish() && PlayerManager::GetTutorialProgress() == step;
}

// ---- screen contract ----

void TalkDetail::Initialize() {
    ScreenBase::Initialize();
    // Applied before the subscription, so that _baseSize is set even when there is no property to
    // report whether ads were removed.
    ApplyLayout(false);
    if (auto removed = GameServices::Get<IAdController>().IsAdDeleteProperty()) {
        removed->Subscribe(*this, [this](bool isRemoved) { ApplyLayout(isRemoved); });
    }
    _isDebug = CommonManager::IsDebugBuild();
    if (engine::GameObject* debugs = _debugs.Get()) {
        debugs->SetActive(_isDebug);
    }
    if (_isDebug) {
        WireDebugPanel();
    }
    const std::string code = engine::Settings::Current().GetString(TranslatorCodeSetting);
    // An unset code is ruled out first, so that it cannot match by being equal to an empty
    // template text.
    const bool translator = !code.empty() && ZundManager::Instance()->GetTemplateText("debug") == code;
    if (LimeKeyboard* keyboard = _keyboard.Get()) {
        keyboard->Init(
            _isDebug || translator, [this] { SwitchKeyboard(); }, [this] { Hint(); },
            [this](LimeAnswer answer) { Choice(answer); });
    }
    if (ChoiceRetry* retry = _choiceRetry.Get()) {
        if (engine::Text* text = retry->TxtRetry()) {
            text->SetText(RetryBannerText);
        }
        retry->Hide();
    }
    BlockInput(false);
}

void TalkDetail::Show() {
    ScreenBase::Show();
    // The gauge belongs to the header and is fetched once. The animation gets the same one, so
    // both act on a single meter.
    if (!_gauge) {
        if (Header* header = FindHeader()) {
            _gauge = header->GetLoveGauge();
        }
        if (ResultAnimation* result = _resultAnime.Get()) {
            result->SetGauge(_gauge.Get());
        }
    }
    ShowSetting();
    SetLocalX(0.0f);
}

void TalkDetail::ShowCallback() {
    ScreenBase::ShowCallback();
    if (ScreenManager::IsExist()) {
        if (ScreenBase* talk = ScreenManager::Instance()->Get<ScreenBase>(ScreenState::Talk)) {
            talk->Show();
        }
    }
}

void TalkDetail::PreHide() {
    // Stopped before the screen leaves, which returns a moved gauge to the header and drops the
    // pending action.
    if (ResultAnimation* result = _resultAnime.Get()) {
        result->Hide();
    }
    ScreenBase::PreHide();
}

void TalkDetail::Hide() {
    HideSetting();
    if (LimeBackEffect* back = _backEffect.Get()) {
        back->Stop();
    }
    // The header outlives this screen's visit, so an alert pulse left running would go on there.
    if (LoveGauge* gauge = _gauge.Get()) {
        gauge->Stop();
    }
    ScreenBase::Hide();
}

void TalkDetail::OnFrame() {
    ScreenBase::OnFrame();
    if (engine::ScrollRect* scroll = _scrollView.Get()) {
        // Vertical scrolling is off while the screen is shifted to the right, so a sideways move
        // does not also scroll the list.
        scroll->SetVertical(LocalX() <= 0.0f);
        if (scrollBottomFrames_ > 0) {
            --scrollBottomFrames_;
            scroll->SetVerticalNormalizedPosition(0.0f);
        }
    }
}

// ---- showing a chat ----

void TalkDetail::ShowSetting() {
    // A show while already showing (the navigator changed to this screen
    // again) builds the chat anew, not a second copy after the first.
    DestroyBubbles();
    _character = TalkManager::GetNowTalkCharacter();
    // Showing the chat drops an unfinished ending transition, so ChangeState can present a stored
    // ending in the normal way.
    _isEndTransition = false;
    endBlocksReady_ = false;
    // Must come before the subscription: ChangeState uses the size of _choiceHistory as the index
    // of the next step and appends below the rebuilt conversation.
    UpdateUI();
    if (engine::Image* bg = _imgBg.Get()) {
        if (auto sprite = Utility::GetSprite("Davo/Background/lime_bg_" +
                                             std::to_string(CharacterNumber(_character)))) {
            bg->SetSprite(std::move(sprite));
        }
    }
    // The old subscription goes first, otherwise one state change would be handled twice and post
    // its messages twice.
    stateSubscription_.Dispose();
    stateSubscription_ =
        TalkManager::GetTalkStateProperty(_character).Subscribe(*this, [this](TalkState state) {
            if (state != TalkState::None) {
                ChangeState(state);
            }
        });
    if (TalkManager::IsVisibleHint(_character)) {
        if (LimeKeyboard* keyboard = _keyboard.Get()) {
            keyboard->VisibleHint();
        }
    }
    // Without a profile outlet the first opening is still recorded, and the tutorial check runs
    // directly instead of after the profile closes.
    if (!TalkManager::IsFirstOpen(_character) || !OutletTable().profile) {
        if (TalkManager::IsFirstOpen(_character)) {
            TalkManager::SaveFirstOpen(_character);
        }
        ConfirmTutorialSetting();
        return;
    }
    // The first opening introduces him; the tutorial hand follows its close.
    TalkManager::SaveFirstOpen(_character);
    engine::Handle<TalkDetail> self(this);
    OutletTable().profile(_character, nullptr, [self] {
        if (self) {
            self->ConfirmTutorialSetting();
        }
    });
}

void TalkDetail::HideSetting() {
    // Cut off first, so that no state change can post new bubbles during the teardown.
    stateSubscription_.Dispose();
    // SwitchKeyboard toggles, so it is called only when the keyboard is open.
    if (_isKeyboradOpen) {
        SwitchKeyboard();
    }
    if (ChoiceRetry* retry = _choiceRetry.Get(); retry && retry->GetGameObject()->ActiveSelf()) {
        retry->Hide();
    }
    if (LimeKeyboard* keyboard = _keyboard.Get(); keyboard && IsNextTutorial(Tutorial::MessageSend)) {
        keyboard->HideHand(false);
    }
    DestroyBubbles();
}

void TalkDetail::UpdateUI() {
    if (LoveGauge* gauge = _gauge.Get()) {
        gauge->SetGauge(TalkManager::GetLoveGauge(_character));
    }
    // Name and icon are cached before UpdateLimeList runs, because AddFriendMessage puts them on
    // each of his bubbles.
    friendName_ = CharacterManager::GetCharacterName(_character);
    friendIcon_ =
        Utility::GetSprite("icon_chara" + std::to_string(CharacterNumber(_character)), std::string("Common"));
    _talkState = TalkManager::GetTalkState(_character);
    _choiceHistory = TalkManager::GetChoiceHistory(_character);
    UpdateLimeList();
}

// Each history entry is an index into the answers of its step. A history of {2, 0} gives the
// messages of step 0 with answer 2, then the messages of step 1 with answer 0.
void TalkDetail::UpdateLimeList() {
    for (std::size_t i = 0; i < _choiceHistory.size(); ++i) {
        _nowLimeJson = TalkManager::GetLimeContent(_character, static_cast<int>(i));
        AddFriendMessage(_nowLimeJson["message"]);
        AddMessage(_nowLimeJson["answer"][_choiceHistory[i]]["text"].AsString());
    }
}

std::vector<LimeMessage*> TalkDetail::Bubbles() const {
    std::vector<LimeMessage*> out;
    for (const auto& bubble : bubbles_) {
        // A handle can still be valid while its object is marked for destruction, so both
        // conditions are checked.
        if (bubble && !bubble->IsDestroying()) {
            out.push_back(bubble->GetComponent<LimeMessage>());
        }
    }
    return out;
}

void TalkDetail::DestroyBubbles() {
    for (const auto& bubble : bubbles_) {
        if (bubble) {
            engine::Destroy(bubble.Get());
        }
    }
    bubbles_.clear();
}

void TalkDetail::AddFriendMessage(const TalkManager::Node& messages) {
    engine::ScrollRect* scroll = _scrollView.Get();
    if (!scroll || !scroll->Content()) {
        return;
    }
    for (std::size_t i = 0; i < messages.Count(); ++i) {
        const TalkManager::Node message = messages[static_cast<int>(i)];
        engine::GameObject* clone =
            engine::Templates::Instantiate(_messageFriend, scroll->Content()->GetGameObject());
        LimeMessage* bubble = clone ? clone->GetComponent<LimeMessage>() : nullptr;
        // A template that cannot be built skips this message and lets the remaining ones through.
        if (!bubble) {
            continue;
        }
        clone->SetName("Bubble" + std::to_string(bubbles_.size()));
        bubbles_.emplace_back(clone);
        bubble->SetInfo(friendName_, friendIcon_);
        if (engine::Button* icon = bubble->BtnIcon()) {
            icon->OnClick().AddListener(*this, [this] {
                // The profile stays closed during an ending, since its reset option would
                // interrupt the transition. Here the reset callback is given and the close
                // callback is null, the reverse of the first opening in ShowSetting.
                if (!_isEndTransition && OutletTable().profile) {
                    engine::Handle<TalkDetail> self(this);
                    OutletTable().profile(
                        _character,
                        [self] {
                            if (self) {
                                self->Reset();
                            }
                        },
                        nullptr);
                }
            });
        }
        const int type = message["type"].AsInt();
        const int num = message["num"].AsInt();
        // Type 0 is text, 1 is a picture that opens enlarged on a tap, and 2 is a picture without
        // a tap action. Any other value leaves the bubble unfilled.
        if (type == 2) {
            bubble->SetImgMessage(num, nullptr);
        } else if (type == 1) {
            bubble->SetImgMessage(num, [num] { LimeImageZoom::Create(num); });
        } else if (type == 0) {
            bubble->SetTxtMessage(ReplaceNickname(message["text"].AsString()));
        }
        clone->SetActive(true);
    }
}

// The player's own text goes in as it is; nickname replacement is done for his messages in
// AddFriendMessage.
void TalkDetail::AddMessage(const std::string& text) {
    engine::ScrollRect* scroll = _scrollView.Get();
    if (!scroll || !scroll->Content()) {
        return;
    }
    engine::GameObject* clone = engine::Templates::Instantiate(_message, scroll->Content()->GetGameObject());
    if (LimeMessage* bubble = clone ? clone->GetComponent<LimeMessage>() : nullptr) {
        clone->SetName("Bubble" + std::to_string(bubbles_.size()));
        bubbles_.emplace_back(clone);
        bubble->SetTxtMessage(text);
        clone->SetActive(true);
    }
}

// A block belongs to one speaker. With myFlag set, just the text of each line is used; otherwise
// the block goes through the full message path with pictures.
void TalkDetail::AddEndingBlock(const TalkManager::Node& block) {
    if (block["myFlag"].AsBool()) {
        const TalkManager::Node lines = block["lime"];
        for (std::size_t i = 0; i < lines.Count(); ++i) {
            AddMessage(lines[static_cast<int>(i)]["text"].AsString());
        }
    } else {
        AddFriendMessage(block["lime"]);
    }
}

void TalkDetail::ScrollBottom() {
    engine::ScrollRect* scroll = _scrollView.Get();
    if (!scroll) {
        return;
    }
    scroll->SetVerticalNormalizedPosition(0.0f);
    // Once more on the next frames, after the layout has sized the new bubbles.
    scrollBottomFrames_ = 2;
    // A last pass 0.3 seconds later covers size changes that take longer than those frames.
    engine::TweenManager::Default().DelayedCall(
        *this, 0.3f,
        [this] {
            if (engine::ScrollRect* s = _scrollView.Get()) {
                s->SetVerticalNormalizedPosition(0.0f);
            }
        },
        true);
}

void TalkDetail::ConfirmTutorialSetting() {
    LimeKeyboard* keyboard = _keyboard.Get();
    if (!keyboard) {
        return;
    }
    engine::Image* balloon = keyboard->ImgHintBalloon();
    // Hand and hint balloon exclude each other: while the first send is the current tutorial step
    // the hand points and the balloon is hidden.
    if (IsNextTutorial(Tutorial::MessageSend)) {
        keyboard->ShowHand();
        if (balloon) {
            balloon->GetGameObject()->SetActive(false);
        }
    } else {
        keyboard->HideHand(true);
        if (balloon) {
            balloon->GetGameObject()->SetActive(true);
        }
    }
}

// ---- states ----

void TalkDetail::ChangeState(TalkState state) {
    // Stored even during an ending transition, because LimeEndNext later uses it to choose between
    // the story and the retry dialog.
    _talkState = state;
    LimeKeyboard* keyboard = _keyboard.Get();
    if (!_isEndTransition) {
        switch (state) {
        case TalkState::Wait:
            if (keyboard && keyboard->ImgLock()) {
                keyboard->ImgLock()->GetGameObject()->SetActive(true);
            }
            break;
        case TalkState::Send:
            if (keyboard && keyboard->ImgLock()) {
                keyboard->ImgLock()->GetGameObject()->SetActive(false);
            }
            // The history size is the index of the next open step: after 3 answers it is step 3,
            // the fourth one.
            _nowLimeJson = TalkManager::GetLimeContent(_character, static_cast<int>(_choiceHistory.size()));
            AddFriendMessage(_nowLimeJson["message"]);
            if (keyboard) {
                keyboard->SetChoiceTxt(_nowLimeJson["answer"]);
            }
            // The banner offers to redo the previous answer, so it goes away once a new step has
            // arrived.
            if (ChoiceRetry* retry = _choiceRetry.Get(); retry && retry->GetGameObject()->ActiveSelf()) {
                retry->Hide();
            }
            break;
        case TalkState::BadEnd1:
        case TalkState::BadEnd2:
        case TalkState::DateEnd: {
            if (keyboard && keyboard->ImgLock()) {
                keyboard->ImgLock()->GetGameObject()->SetActive(false);
            }
            // Here all the blocks are posted at once. The tap-by-tap presentation belongs to End
            // and LimeEndNext, which keep this branch out through _isEndTransition.
            const TalkManager::Node blocks = TalkManager::GetEndingJson(_character, state);
            for (std::size_t i = 0; i < blocks.Count(); ++i) {
                AddEndingBlock(blocks[static_cast<int>(i)]);
            }
            // A date end whose first viewing never happened (the game was
            // ended during the ending or the story) is presented now.
            if (state == TalkState::DateEnd && !CharacterManager::IsShowDateStory(_character)) {
                DateStory();
            } else {
                ShowEndDialog(state);
            }
            break;
        }
        default:
            break;
        }
        ScrollBottom();
    }
    if (_nowLimeJson.Exists()) {
        _limeType = static_cast<LimeType>(_nowLimeJson["limeType"].AsInt());
    }
    // The alert needs both a special step type and the player's turn, so it goes off while a reply
    // is pending.
    const bool alert = _limeType != LimeType::Normal && state == TalkState::Send;
    if (LimeBackEffect* back = _backEffect.Get()) {
        back->Alert(alert);
    }
    if (LoveGauge* gauge = _gauge.Get()) {
        gauge->Alert(alert);
    }
    // Runs last, since its labels read the _talkState and _limeType set above.
    DebugReceiveTime();
}

void TalkDetail::ShowEndDialog(TalkState state) {
    const bool dateEnd = state == TalkState::DateEnd;
    CustomDialogManager* dialog = DialogManager::Instance()->CreateDialog(
        dateEnd ? Dialog::Name::ResetRetry : Dialog::Name::BadEndRetry);
    if (!dialog) {
        return;
    }
    // Replaces the default text when the gauge, not the last answer, led to the bad end.
    if (!dateEnd && IsShowLoveGaugeNotClearBadEndText(_character)) {
        if (engine::Text* text = dialog->GetText(0)) {
            text->SetText(LowGaugeText);
        }
    }
    engine::Handle<CustomDialogManager> self(dialog);
    engine::Handle<TalkDetail> screen(this);
    // The second slot just closes the dialog; the third closes it and resets the talk. The dialog
    // and the screen are checked separately, as either may be gone by then.
    dialog->AddAction(
        nullptr,
        [self] {
            if (self) {
                self->HideDialog();
            }
        },
        [self, screen] {
            if (self) {
                self->HideDialog();
            }
            if (screen) {
                screen->Reset();
            }
        },
        nullptr);
}

// ---- the keyboard ----

void TalkDetail::SwitchKeyboard() {
    LimeKeyboard* keyboard = _keyboard.Get();
    if (_talkState == TalkState::Send && keyboard) {
        _isKeyboradOpen = !_isKeyboradOpen;
        keyboard->Open(_isKeyboradOpen, KeyboardSeconds);
        if (engine::RectTransform* list = _rtScrollView.Get()) {
            // The list's bottom edge moves up by the keyboard height so that the newest messages
            // stay above it.
            list->SetOffsetMin(
                {list->OffsetMin().x, _baseSize + (_isKeyboradOpen ? LimeKeyboard::OpenHeight : 0.0f)});
        }
        // The warning comes when the keyboard is opened on a special step, unless that dialog
        // already counts as browsed.
        if (_isKeyboradOpen && _limeType != LimeType::Normal &&
            !CommonManager::IsBrowsedDialog(EnumToName(Dialog::Name::BadEndAlert), nullptr)) {
            TalkManager::ShowBadEndAlertDialog();
        }
    } else if (IsEnding(_talkState)) {
        LimeEndNext();
    }
    if (Header* header = FindHeader()) {
        header->setTalkDetailKeyboradOpen(_isKeyboradOpen);
    }
    ScrollBottom();
}

void TalkDetail::Hint() {
    LimeKeyboard* keyboard = _keyboard.Get();
    if (!keyboard) {
        return;
    }
    // The first tap on a closed keyboard opens it and spends nothing; using the glasses takes
    // another tap.
    if (!_isKeyboradOpen) {
        SwitchKeyboard();
        return;
    }
    // A hint already shown ends the call here, so no second item is spent on the same step.
    if (keyboard->IsVisibleHint()) {
        return;
    }
    if (ZundManager::Instance()->GetItemCount(Zund::Item::HintGlasses) <= 0) {
        PlayerDialogs::ShowNotHaveItemDialog(Zund::Item::HintGlasses);
        return;
    }
    engine::Handle<TalkDetail> screen(this);
    PlayerDialogs::ShowUseItemDialog(Zund::Item::HintGlasses, [screen] {
        PlayerManager::UseHintGlass();
        if (screen && screen->_keyboard) {
            screen->_keyboard->VisibleHint();
            // Saved as well as shown, so that ShowSetting can bring the hint back when the chat is
            // opened again.
            TalkManager::SaveVisibleHint(screen->_character, true);
        }
    });
}

void TalkDetail::Choice(LimeAnswer answer) {
    if (_talkState != TalkState::Send || _isEndTransition) {
        return;
    }
    const TalkManager::Node step =
        TalkManager::GetLimeContent(_character, static_cast<int>(_choiceHistory.size()));
    const TalkManager::Node chosen = step["answer"][static_cast<int>(answer)];
    const LimeType type = static_cast<LimeType>(step["limeType"].AsInt());
    // Gauge and hint state from before the answer are kept for ChoiceRetryReward, which restores
    // both.
    _tempGaugeValue = TalkManager::GetLoveGauge(_character);
    tempHint_ = TalkManager::IsVisibleHint(_character);
    // The new gauge is worked out ahead of the submit, because the ending has to be known before
    // the stored state changes.
    const float gaugeAfter = TalkManager::RoundLoveGauge(_tempGaugeValue + chosen["point"].AsFloat());
    const int result = ChoiceResult(type, answer, gaugeAfter);
    const int timeType = step["timeType"].AsInt();
    const bool hasWait = step["wait"].AsInt() != 0 || (timeType >= 0 && timeType <= 2);
    if (result == -1 && !hasWait) {
        // A step whose wait cannot be drawn was refused when the script
        // loaded; its answers are not taken.
        return;
    }
    // Set before the submit: if that publishes the ending state, ChangeState then records it
    // without posting the whole ending at once.
    if (result != -1) {
        _isEndTransition = true;
        _finalLimeAnswer = answer;
    }
    AddMessage(chosen["text"].AsString());
    // Called while _talkState is still Send, because in Wait the call would no longer close the
    // keyboard.
    SwitchKeyboard();
    // Added before the submit so that a state change during it already counts this answer. It is
    // taken back if the submit yields nothing; otherwise the stored history replaces the local
    // copy.
    _choiceHistory.push_back(static_cast<int>(answer));
    const std::optional<TalkManager::AnswerResult> submitted = TalkManager::SubmitAnswer(answer);
    if (!submitted) {
        _choiceHistory.pop_back();
        return;
    }
    _choiceHistory = TalkManager::GetChoiceHistory(_character);
    if (result != -1) {
        End(static_cast<TalkState>(result), answer, submitted->gauge);
        return;
    }
    // An excellent answer has nothing to improve, and during the tutorial no retry is offered.
    if (answer != LimeAnswer::excellent && PlayerManager::IsTutorialFinish()) {
        OfferChoiceRetry();
    }
    // This is the ordinary path. With the skip switch on, the gauge climbs at once and the rating
    // animation is left out.
    if (!IsNextTutorial(Tutorial::MessageSend)) {
        if (_isAnimationSkip) {
            if (LoveGauge* gauge = _gauge.Get()) {
                gauge->UpdateGauge(submitted->gauge);
            }
        } else if (ResultAnimation* anime = _resultAnime.Get()) {
            anime->Show(answer, submitted->gauge, nullptr);
        }
        return;
    }
    if (LimeKeyboard* keyboard = _keyboard.Get()) {
        keyboard->HideHand(true);
        if (keyboard->ImgHintBalloon()) {
            keyboard->ImgHintBalloon()->GetGameObject()->SetActive(true);
        }
    }
    if (_isAnimationSkip) {
        if (OutletTable().tutorialStart) {
            OutletTable().tutorialStart(Tutorial::MessageSend);
        }
        return;
    }
    // The first tutorial answer locks input and the back button until the animation has run its
    // action, so the next tutorial part starts from a settled screen.
    BlockInput(true);
    if (Header* header = FindHeader()) {
        header->BackButtonDisable();
    }
    engine::Handle<TalkDetail> self(this);
    // The tutorial start and the back button do not depend on this screen, so they run even if the
    // handle has become empty.
    auto started = [self] {
        if (OutletTable().tutorialStart) {
            OutletTable().tutorialStart(Tutorial::MessageSend);
        }
        if (self) {
            self->BlockInput(false);
        }
        if (Header* header = FindHeader()) {
            header->BackButtonEnable();
        }
    };
    if (ResultAnimation* anime = _resultAnime.Get()) {
        anime->Show(answer, submitted->gauge, started);
    } else {
        // Without an animation the callback is run directly, otherwise the input block set above
        // would stay on.
        started();
    }
}

void TalkDetail::OfferChoiceRetry() {
    IVideoAds& ads = GameServices::Get<IVideoAds>();
    ChoiceRetry* retry = _choiceRetry.Get();
    // The offer needs the banner, a lucky draw and a movie that is ready to play.
    if (!retry || !PlayerManager::IsHitRandomlyShowMovieRetryButton() || !ads.IsReadyPlayMovie()) {
        return;
    }
    retry->Show();
    if (engine::Button* button = retry->BtnRetry()) {
        // The banner is reused, so without this each new offer would add a listener and one tap
        // would request several movies.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(*this, [this] {
            if (ChoiceRetry* banner = _choiceRetry.Get()) {
                banner->Hide();
            }
            Connecting::Show(engine::Color::Black(), "Loading");
            engine::Handle<TalkDetail> self(this);
            // All three callbacks remove the loading overlay, but only the first sends the event
            // and grants the retry.
            GameServices::Get<IVideoAds>().PlayMovie(
                [self] {
                    GameServices::Get<IAnalyticsDispatch>().Send(
                        AnalyticsEvents::Advertisement,
                        {{AnalyticsEvents::ParamToken, "Advertisement_Redo"},
                         {AnalyticsEvents::ParamContent, "Advertisement_Redo"}});
                    if (self) {
                        self->ChoiceRetryReward();
                    }
                    Connecting::Remove();
                },
                [] { Connecting::Remove(); }, [] { Connecting::Remove(); });
        });
    }
}

// Takes back the last answer: the bubbles are rebuilt from the shortened history, and gauge and
// hint return to the values Choice kept.
void TalkDetail::ChoiceRetryReward() {
    if (_choiceHistory.empty()) {
        return;
    }
    if (ResultAnimation* anime = _resultAnime.Get()) {
        // Hidden first, so that its pending gauge climb cannot overwrite the restored value.
        anime->Hide();
    }
    _choiceHistory.pop_back();
    DestroyBubbles();
    UpdateLimeList();
    // Gauge and history are stored before the state, so whatever reacts to Send already finds the
    // shortened conversation.
    TalkManager::SaveLoveGauge(_character, _tempGaugeValue);
    TalkManager::SaveChoiceHistory(_character, _choiceHistory);
    // If the reply has already arrived, the save below changes nothing, so the open step is posted
    // here directly.
    if (TalkManager::GetTalkState(_character) == TalkState::Send) {
        ChangeState(TalkState::Send);
    }
    TalkManager::SaveTalkState(_character, TalkState::Send);
    // The hint glasses spent on that step count again.
    TalkManager::SaveVisibleHint(_character, tempHint_);
    if (tempHint_) {
        if (LimeKeyboard* keyboard = _keyboard.Get()) {
            keyboard->VisibleHint();
        }
    }
    if (LoveGauge* gauge = _gauge.Get()) {
        gauge->SetGauge(_tempGaugeValue);
    }
}

// ---- endings ----

void TalkDetail::End(TalkState result, LimeAnswer answer, float gaugeValue) {
    _isEndTransition = true;
    endBlocksReady_ = false;
    if (TalkManager::GetTalkState(_character) != result) {
        // The tester's shortcuts reach here without an answer.
        TalkManager::LimeSubmit(_choiceHistory, 0, result);
    }
    if (result == TalkState::DateEnd) {
        CharacterManager::SaveMaxLoveGauge(_character, gaugeValue);
        // The result waits in a field, because its dialog appears only after the ending blocks and
        // the story.
        _isUnLockAfterStory = CharacterManager::CheckUnLockAfterStory(_character, gaugeValue);
        // A gauge of 1.0 sends both progress events, one of 0.8 just the clear event below.
        if (gaugeValue >= 0.95f) {
            SendAnalytics(AnalyticsEvents::Progress, GetAdjustTokenKey(_character, true),
                          AnalyticsEvents::CharaAfter, CharacterNumber(_character));
        }
        SendAnalytics(AnalyticsEvents::Progress, GetAdjustTokenKey(_character, false),
                      AnalyticsEvents::CharaClear, CharacterNumber(_character));
    }
    BlockInput(true);
    if (Header* header = FindHeader()) {
        header->BackButtonDisable();
    }
    engine::Handle<TalkDetail> self(this);
    // Runs when the animation is over. Until then endBlocksReady_ is false and taps on the bar do
    // nothing; the back button stays disabled until LimeEndNext has used up the blocks.
    auto done = [self, result] {
        if (!self) {
            return;
        }
        self->_endJsonNum = 0;
        self->_endJsonArray = TalkManager::GetEndingJson(self->_character, result);
        self->endBlocksReady_ = true;
        if (LimeKeyboard* keyboard = self->_keyboard.Get()) {
            keyboard->Scaling(true);
        }
        self->BlockInput(false);
    };
    if (ResultAnimation* anime = _resultAnime.Get()) {
        anime->ShowEnd(answer, gaugeValue, done);
    } else {
        done();
    }
}

void TalkDetail::LimeEndNext() {
    if (!_isEndTransition || !endBlocksReady_) {
        return;
    }
    // One block per tap: with 3 blocks, taps one to three post them and the fourth leaves the
    // transition.
    if (static_cast<std::size_t>(_endJsonNum) < _endJsonArray.Count()) {
        AddEndingBlock(_endJsonArray[_endJsonNum]);
        ++_endJsonNum;
        return;
    }
    _isEndTransition = false;
    endBlocksReady_ = false;
    if (LimeKeyboard* keyboard = _keyboard.Get()) {
        keyboard->Scaling(false);
    }
    if (Header* header = FindHeader()) {
        header->BackButtonEnable();
    }
    if (_talkState == TalkState::DateEnd) {
        DateStory();
        return;
    }
    // Reached for the bad endings only, as a date end has returned above.
    PlayerManager::AddGameOverCount(1);
    ShowEndDialog(_talkState);
}

void TalkDetail::DateStory() {
    // Copied, because the callbacks below run later and must not depend on the screen's current
    // character.
    const Character character = _character;
    Action afterStory;
    if (_isUnLockAfterStory) {
        // Cleared when taken over, so that playing the story again does not repeat the unlock
        // dialog.
        _isUnLockAfterStory = false;
        afterStory = [] {
            CustomDialogManager* dialog =
                DialogManager::Instance()->CreateDialog(Dialog::Name::UnLockAfterStory);
            if (!dialog) {
                return;
            }
            engine::Handle<CustomDialogManager> self(dialog);
            dialog->AddAction(
                [self] {
                    if (self) {
                        self->HideDialog();
                    }
                },
                nullptr, nullptr, nullptr);
        };
    }
    // Chains an ad and a follow-up: the follow-up runs from the ad's callback and may be empty.
    auto interstitialThen = [](Action after) {
        GameServices::Get<IVideoAds>().ShowInterstitial([after] {
            if (after) {
                after();
            }
        });
    };
    const bool replay = CharacterManager::IsShowDateStory(character);
    Action finished;
    if (replay) {
        // A replay stores nothing; it just leads to the ad and the follow-up, except for
        // Chara8Parvo, where neither runs.
        finished = [character, afterStory, interstitialThen] {
            if (character != Character::Chara8Parvo) {
                interstitialThen(afterStory);
            }
        };
    } else {
        finished = [character, afterStory, interstitialThen] {
            // Stored when the story has finished, not when it starts, so a story that was broken
            // off is presented again at the next opening.
            CharacterManager::SaveShowDateStory(character, true);
            if (character == Character::Chara8Parvo) {
                // His story runs on into the favourite's after story.
                const Character favourite = CharacterFromNumber(CharacterManager::GetFavoriteChara());
                CharacterManager::SaveShowAfterStory(favourite, true);
                CharacterManager::SaveUnLockIllustDialog(favourite);
            }
            const int viewed = CharacterManager::ShowDateStoryCountProperty().Value();
            // At these two counts the review request takes the place of the ad. Without that
            // outlet the follow-up still runs.
            if (viewed == 4 || viewed == 12) {
                if (OutletTable().reviewRequest) {
                    OutletTable().reviewRequest(afterStory);
                } else if (afterStory) {
                    afterStory();
                }
            } else if (character != Character::Chara8Parvo) {
                interstitialThen(afterStory);
            } else if (afterStory) {
                afterStory();
            }
        };
    }
    if (OutletTable().story) {
        OutletTable().story(GetGameObject(), character, replay, std::move(finished));
    } else {
        // With no story outlet the completion runs at once, so the viewing is still stored and the
        // follow-ups still happen.
        finished();
    }
}

// ---- tester panel ----

void TalkDetail::WireDebugPanel() {
    auto wire = [this](engine::Button* button, std::function<void()> action) {
        if (button) {
            button->OnClick().AddListener(*this, std::move(action));
        }
    };
    wire(_btnAnimationSkip.Get(), [this] { ToggleAnimationSkip(); });
    wire(_btnDebugReceive.Get(), [this] { TalkManager::LimeReceive(_character, false); });
    // Uses the same undo as the movie reward, but without a movie.
    wire(_btnDebugRetry.Get(), [this] { ChoiceRetryReward(); });
    wire(_btnDebugBad1.Get(), [this] { DebugEnd(TalkState::BadEnd1, LimeAnswer::good, 0.0f); });
    wire(_btnDebugBad2.Get(), [this] { DebugEnd(TalkState::BadEnd2, LimeAnswer::good, 0.0f); });
    wire(_btnDebugDateEnd80.Get(), [this] { DebugEnd(TalkState::DateEnd, LimeAnswer::good, 0.8f); });
    // The 1.0 passes the 0.95 limit in End, so this button also covers the after-story event,
    // which the 0.8 button does not reach.
    wire(_btnDebugDateEnd100.Get(), [this] { DebugEnd(TalkState::DateEnd, LimeAnswer::excellent, 1.0f); });
}

void TalkDetail::ToggleAnimationSkip() {
    _isAnimationSkip = !_isAnimationSkip;
    if (engine::Text* label = _txtAnimationSkip.Get()) {
        label->SetText(_isAnimationSkip ? "演出スキップ : YES" : "演出スキップ : NO");
    }
}

void TalkDetail::DebugEnd(TalkState result, LimeAnswer answer, float gauge) {
    // Closed first, while the state is still Send; once End has changed it, the same call would
    // count as an ending tap.
    if (_isKeyboradOpen) {
        SwitchKeyboard();
    }
    End(result, answer, gauge);
}

bool TalkDetail::IsDebugPanelShown() const {
    const engine::GameObject* debugs = _debugs.Get();
    return debugs && debugs->ActiveSelf();
}

void TalkDetail::DebugReceiveTime() {
    if (!_isDebug) {
        return;
    }
    const bool wait = _talkState == TalkState::Wait;
    const bool send = _talkState == TalkState::Send;
    auto show = [](const engine::Handle<engine::Button>& button, bool shown) {
        if (button) {
            button->GetGameObject()->SetActive(shown);
        }
    };
    // Buttons follow the state they make sense in: receive and retry while a reply is pending,
    // skip and the endings while an answer is due.
    show(_btnAnimationSkip, send);
    show(_btnDebugReceive, wait);
    show(_btnDebugRetry, wait);
    for (const auto* end : {&_btnDebugBad1, &_btnDebugBad2, &_btnDebugDateEnd80, &_btnDebugDateEnd100}) {
        show(*end, send);
    }
    LimeKeyboard* keyboard = _keyboard.Get();
    engine::Text* label = keyboard ? keyboard->TxtDebugReceiveTime() : nullptr;
    if (!label) {
        return;
    }
    label->GetGameObject()->SetActive(true);
    // Counted from one: with 2 answers given the label reads "No.3".
    const std::string step = std::to_string(_choiceHistory.size() + 1);
    if (wait) {
        label->SetText("No." + step + " Wait : " + TalkManager::GetLimeReceiveTime(_character));
    } else if (send) {
        label->SetText("No." + step + " Send : " + EnumToName(_limeType));
    } else {
        label->SetText(EnumToName(_talkState));
    }
}

// ---- retry and layout ----

void TalkDetail::Reset() {
    const TalkState state = TalkManager::GetTalkState(_character);
    IVideoAds& ads = GameServices::Get<IVideoAds>();
    // A movie plays only when an unfinished talk is reset, not after an ending. It gets no
    // callbacks, so the reset below does not wait for it.
    if ((state == TalkState::Wait || state == TalkState::Send || state == TalkState::None) &&
        ads.IsReadyPlayMovie()) {
        GameServices::Get<IAnalyticsDispatch>().Send(
            AnalyticsEvents::Advertisement, {{AnalyticsEvents::ParamToken, "Advertisement_ScenarioReset"},
                                             {AnalyticsEvents::ParamContent, "Advertisement_ScenarioReset"}});
        ads.PlayMovie(nullptr, nullptr, nullptr);
    }
    // Also drops the state subscription, so the changes made by the reset do not reach ChangeState
    // before the screen is rebuilt.
    HideSetting();
    _isEndTransition = false;
    endBlocksReady_ = false;
    // Both are cleared, because ChangeState would otherwise take the step type of the old
    // conversation.
    _nowLimeJson = TalkManager::Node();
    _limeType = LimeType::Normal;
    TalkManager::ResetCharacterTalk(_character);
    UpdateUI();
    stateSubscription_ = TalkManager::GetTalkStateProperty(_character).Subscribe(*this, [this](TalkState s) {
        if (s != TalkState::None) {
            ChangeState(s);
        }
    });
    // Saved after subscribing again, so that the change to Send posts the first message through
    // ChangeState.
    TalkManager::SaveTalkState(_character, TalkState::Send);
    CharacterManager::SaveHeartCount(_character, 0);
}

void TalkDetail::ApplyLayout(bool adsRemoved) {
    // The ad area accounts for the difference of 176 between the two insets, which is also the
    // amount by which the bottom bar is raised.
    _baseSize = adsRemoved ? 136.0f : 312.0f;
    _rectBottomCanvasSize = adsRemoved ? 0.0f : 176.0f;
    if (engine::RectTransform* list = _rtScrollView.Get()) {
        // The keyboard height is included so that a change of the ad state while the keyboard is
        // open keeps the list above it.
        list->SetOffsetMin(
            {list->OffsetMin().x, _baseSize + (_isKeyboradOpen ? LimeKeyboard::OpenHeight : 0.0f)});
    }
    if (engine::RectTransform* bottom = _rectBottomCanvas.Get()) {
        bottom->SetAnchoredPosition({bottom->AnchoredPosition().x, _rectBottomCanvasSize});
    }
}

float TalkDetail::BottomInset() const {
    const engine::RectTransform* list = _rtScrollView.Get();
    return list ? list->OffsetMin().y : 0.0f;
}

float TalkDetail::BottomAreaY() const {
    const engine::RectTransform* bottom = _rectBottomCanvas.Get();
    return bottom ? bottom->AnchoredPosition().y : 0.0f;
}

void TalkDetail::BlockInput(bool block) {
    if (engine::CanvasGroup* group = _cgChoiceResult.Get()) {
        group->SetBlocksRaycasts(block);
        // The active flag doubles as the record that IsInputBlocked reads.
        group->GetGameObject()->SetActive(block);
    }
}

bool TalkDetail::IsInputBlocked() const {
    const engine::CanvasGroup* group = _cgChoiceResult.Get();
    return group && group->GetGameObject()->ActiveSelf();
}

} // namespace game
