/*
 * Runs the top bar: hearts and their timer, the video refill button, the candy, help and back
 * buttons, and the screen title. Init collects the heart icons, subscribes to the player's
 * properties, wires the taps and ends in UpdateUI. Screen changes have two paths: FadeUI
 * cross-fades the groups of the old and new screen, while UpdateUI sets the end state at once;
 * both finish with HelpButtonRule. The video button keeps its own flag, timers and slide, apart
 * from the group fades.
 */
#include "game/gameplay/overlay/Header.h"

#include "game/backend/ZundManager.h"
#include "game/framework/ArrowHand.h"
#include "game/framework/BaseButton.h"
#include "game/framework/Constant.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DialogManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IVideoAds.h"
#include "game/framework/seams/Questions.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/chat/LoveGauge.h"
#include "game/gameplay/overlay/IconHeart.h"
#include "game/gameplay/overlay/MotionTweens.h"
#include "game/gameplay/overlay/UI.h"
#include "game/gameplay/overlay/UIManager.h"
#include "game/gameplay/player/PlayerDialogs.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace game {

namespace {

// Shared by the group fades and the title change in FadeUI, so that both take the same time.
constexpr float kGroupFade = 0.2f;

// Sets a group's state without a fade. The running fade is killed first, or it would go on
// changing alpha, and alpha returns to 1 because a stopped fade-out may have left it part way.
void SetGroupShown(engine::CanvasGroup* group, bool shown) {
    if (!group) {
        return;
    }
    engine::TweenManager::Default().KillByTarget(group);
    group->GetGameObject()->SetActive(shown);
    if (shown) {
        group->SetAlpha(1.0f);
    }
}

} // namespace

void Header::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_cgBtnMovieRecover", _cgBtnMovieRecover);
    binder.Bind("_cgBtnBack", _cgBtnBack);
    binder.Bind("_cgHeartGauge", _cgHeartGauge);
    binder.Bind("_cgRecoverTime", _cgRecoverTime);
    binder.Bind("_cgBtnHelp", _cgBtnHelp);
    binder.Bind("_cgBtnUseItem", _cgBtnUseItem);
    binder.Bind("_cgLoveGauge", _cgLoveGauge);
    binder.Bind("_header", _header);
    binder.Bind("_imgHeader", _imgHeader);
    binder.Bind("_titleWrapper", _titleWrapper);
    binder.Bind("_heartGauge", _heartGauge);
    binder.Bind("_layoutHearts", _layoutHearts);
    binder.Bind("_recoverTime", _recoverTime);
    binder.Bind("_time", _time);
    binder.Bind("_btnBack", _btnBack);
    binder.Bind("_btnHelp", _btnHelp);
    binder.Bind("_btnMovieRecovery", _btnMovieRecovery);
    binder.Bind("_btnUseItem", _btnUseItem);
    binder.Bind("_tapTv", _tapTv);
    binder.Bind("_loveGauge", _loveGauge);
}

// Spreads the count over eight icons, a second round starting at the first icon once all have one.
// Ten hearts give 2, 2, 1, 1, 1, 1, 1, 1; three give 1, 1, 1 and then zeros. From 16 up, every
// icon stays at 2.
std::array<int, 8> Header::HeartPowers(int heartCount) {
    std::array<int, 8> powers{};
    for (int i = 0; i < 8; ++i) {
        const int v = heartCount - i;
        powers[static_cast<std::size_t>(i)] = v >= 9 ? 2 : v >= 1 ? 1 : 0;
    }
    return powers;
}

std::string Header::TimerText(int seconds) {
    char buffer[16];
    // Minutes are not split into hours: 125 gives "02:05" and 3600 gives "60:00". Even the largest
    // int, as 35791394:07, fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return std::string(buffer) + "後\n就能回復體力";
}

// The icons are gathered before the subscriptions because UpdateHeartGauge walks hearts_. The list
// is only appended to, so a second Init would enter the icons twice.
void Header::Init() {
    if (engine::GameObject* row = _layoutHearts.Get()) {
        for (engine::GameObject* child : row->Children()) {
            if (IconHeart* heart = child->GetComponent<IconHeart>()) {
                hearts_.push_back(heart);
            }
        }
    }
    GameServices::Register<IHeader>(static_cast<IHeader&>(*this), *this);
    // Answered from the flag at the time of asking, so BackButtonEnable and BackButtonDisable take
    // effect without telling the asker.
    Questions::BackKeyBlocked().Answer(*this, [this] { return !_isEnableBackButton; });
    PlayerManager::HeartCountProperty().Subscribe(*this, [this](int count) { UpdateHeartGauge(count); });
    PlayerManager::HeartRecoverTimeSecProperty().Subscribe(*this, [this](int sec) { UpdateTimerText(sec); });
    if (BaseButton* b = _btnMovieRecovery.Get()) {
        b->OnClick([this] { OnTapMovieRecovery(); }, TapSpan);
    }
    if (BaseButton* b = _btnUseItem.Get()) {
        b->OnClick([this] { OnTapUseItem(); }, TapSpan);
    }
    if (BaseButton* b = _btnHelp.Get()) {
        b->OnClick([this] { OnTapHelp(); }, TapSpan);
    }
    if (BaseButton* b = _btnBack.Get()) {
        b->OnClick([this] { OnTapBack(); }, TapSpan);
    }
    engine::EventSystem::BackKey().Add(*this, [this] { OnBackKey(); });
    if (engine::CanvasGroup* movie = _cgBtnMovieRecover.Get()) {
        movie->GetGameObject()->SetActive(false);
    }
    UpdateUI();
}

// ---- hearts and the video refill ----

void Header::UpdateHeartGauge(int heartCount) {
    const std::array<int, 8> powers = HeartPowers(heartCount);
    // Stops at the shorter of the two lists, so a row with fewer than eight icons shows just the
    // first powers.
    for (std::size_t i = 0; i < hearts_.size() && i < powers.size(); ++i) {
        hearts_[i]->Change(powers[i]);
    }
    // At zero the random check is asked only after a video is ready. At exactly one heart neither
    // branch runs, so a button shown at zero stays up until the second heart or its own timer.
    if (heartCount == 0) {
        if (GameServices::Get<IVideoAds>().IsReadyPlayMovie() &&
            PlayerManager::IsHitRandomlyShowMovieRecoveryButton()) {
            ShowMovieButton();
        }
    } else if (heartCount >= 2 && _isShowMovieButton) {
        HideMovieButton(0.3f);
    }
}

void Header::UpdateTimerText(int seconds) {
    if (engine::Text* text = _time.Get()) {
        text->SetFont(TimerFont);
        text->SetText(TimerText(seconds));
    }
}

// Slides the button in, lets its TV picture jump once it has arrived, starts the repeated jumps
// after 2.5 seconds and hides the button after MovieButtonLifetime.
void Header::ShowMovieButton() {
    engine::CanvasGroup* group = _cgBtnMovieRecover.Get();
    if (!group) {
        return;
    }
    // A new show restarts the button's life: one hide timer and one jump loop.
    movieHideTimer_.Kill();
    tapTvLoopStart_.Kill();
    engine::Image* tapTv = _tapTv.Get();
    // A jump killed in mid-air would leave the picture off its place, so its position is reset as
    // well.
    if (tapTv) {
        engine::TweenManager::Default().KillByTarget(tapTv->GetGameObject());
        tapTv->GetGameObject()->GetTransform().SetLocalPosition({0.0f, 0.0f});
    }
    // Set before the slide starts, so a heart update arriving during it can already hide the
    // button.
    _isShowMovieButton = true;
    engine::GameObject* button = group->GetGameObject();
    button->SetActive(true);
    group->SetAlpha(1.0f);
    engine::Transform& transform = button->GetTransform();
    // The slide belongs to the GameObject while alpha fades belong to the CanvasGroup, so stopping
    // one kind does not stop the other.
    engine::TweenManager::Default().KillByTarget(button);
    engine::TweenManager::Default()
        .Float(*button, transform.LocalPosition().y, MovieButtonShownY, 0.2f,
               [&transform](float y) {
                   transform.SetLocalPosition({transform.LocalPosition().x, y});
               })
        .OnComplete([this, button] {
            // Raised to index 2 only when the slide is over; HideMovieButton puts it back to 0
            // before sliding it away.
            button->SetSiblingIndex(2);
            if (engine::Image* tv = _tapTv.Get()) {
                engine::Transform& tvTransform = tv->GetGameObject()->GetTransform();
                MotionTweens::Jump(tvTransform, 50.0f, 2, 0.7f);
            }
        });
    // The timer is kept so that a hide within the 2.5 seconds cancels the loop before it exists.
    tapTvLoopStart_ = engine::TweenManager::Default().DelayedCall(*this, 2.5f, [this] {
        if (engine::Image* tv = _tapTv.Get()) {
            engine::Transform& tvTransform = tv->GetGameObject()->GetTransform();
            // The sequence is made on the picture's GameObject because that is the target which
            // showing and hiding kill; without that the endless loop would outlive the button.
            engine::Sequence loop = engine::TweenManager::Default().CreateSequence(*tv->GetGameObject());
            loop.Append(MotionTweens::Jump(tvTransform, 40.0f, 2, 0.5f)).AppendInterval(1.0f).SetLoops(-1);
        }
    });
    movieHideTimer_ = engine::TweenManager::Default().DelayedCall(*this, MovieButtonLifetime,
                                                                  [this] { HideMovieButton(0.3f); });
}

// Takes the button away, at once for a duration of zero or less, otherwise by a slide from its
// present y. It also runs when the button is not shown, since UpdateUI calls it without asking.
void Header::HideMovieButton(float duration) {
    movieHideTimer_.Kill();
    tapTvLoopStart_.Kill();
    if (engine::Image* tv = _tapTv.Get()) {
        engine::TweenManager::Default().KillByTarget(tv->GetGameObject());
        tv->GetGameObject()->GetTransform().SetLocalPosition({0.0f, 0.0f});
    }
    engine::CanvasGroup* group = _cgBtnMovieRecover.Get();
    // With no button to move, the flag is still cleared so that heart updates stop asking for a
    // hide.
    if (!group) {
        _isShowMovieButton = false;
        return;
    }
    engine::GameObject* button = group->GetGameObject();
    button->SetSiblingIndex(0);
    engine::Transform& transform = button->GetTransform();
    engine::TweenManager::Default().KillByTarget(button);
    // Shared by the instant and the sliding path. It can run after this method has returned, so it
    // holds the button pointer by value and refers to the transform itself, not to a local copy.
    auto finish = [this, button, &transform] {
        transform.SetLocalPosition({transform.LocalPosition().x, MovieButtonHiddenY});
        // The flag stays true until the slide ends, so another hide meanwhile simply restarts the
        // slide from where the button is.
        _isShowMovieButton = false;
        button->SetActive(false);
    };
    if (duration <= 0.0f) {
        finish();
        return;
    }
    engine::TweenManager::Default()
        .Float(*button, transform.LocalPosition().y, MovieButtonHiddenY, duration,
               [&transform](float y) {
                   transform.SetLocalPosition({transform.LocalPosition().x, y});
               })
        .OnComplete(finish);
}

void Header::OnTapMovieRecovery() {
    movieHideTimer_.Kill();
    HideMovieButton(0.3f);
    // Hearts are filled in the first callback and not by the tap. Saving the maximum count may
    // reach UpdateHeartGauge while the button is still sliding out, which only starts the hide
    // again.
    GameServices::Get<IVideoAds>().PlayMovie(
        [] {
            GameServices::Get<IAnalyticsDispatch>().Send(
                AnalyticsEvents::Advertisement, {{AnalyticsEvents::ParamToken, "Advertisement_Reward"},
                                                 {AnalyticsEvents::ParamContent, "Advertisement_Reward"}});
            PlayerManager::SaveHeartCount(PlayerManager::GetMaximumHeart());
        },
        nullptr, nullptr);
}

// ---- buttons ----

void Header::OnTapUseItem() {
    // With no candy the tap ends in a notice, and the dialog for using one is not opened.
    if (ZundManager::Instance()->GetItemCount(Zund::Item::Candy) <= 0) {
        PlayerDialogs::ShowNotHaveItemDialog(Zund::Item::Candy);
        return;
    }
    PlayerDialogs::ShowUseItemDialog(Zund::Item::Candy, [] {
        // Hearts are compared when the dialog calls back, not when the button was tapped, because
        // they can recover while it is open. If they are full by then, the candy is kept.
        if (PlayerManager::HeartCount() < PlayerManager::GetMaximumHeart()) {
            PlayerManager::UseCandy();
            return;
        }
        ShowCandyNotAvailable();
    });
}

// Full hearts: no candy is spent; a pointing hand and the full row of hearts
// show inside the dialog.
void Header::ShowCandyNotAvailable() {
    // Lowered before the dialog is created and raised again on both ways out: when creation fails
    // and when the dialog's action runs.
    PlayerManager::CloseHeartInDialogProperty().SetValue(false);
    CustomDialogManager* full = DialogManager::Instance()->CreateDialog(Dialog::Name::CandyNotAvailable);
    if (!full) {
        PlayerManager::CloseHeartInDialogProperty().SetValue(true);
        return;
    }
    // The action below runs later, when the hand or the dialog may already be gone. Both are
    // therefore held as handles and tested before use, not kept as raw pointers.
    engine::Handle<ArrowHand> hand(ArrowHand::Create(ArrowHand::Place::InDialog));
    if (hand) {
        hand->Active();
    }
    // The heart row goes into the dialog's first picture or, lacking that, its base; with neither,
    // the dialog opens without the row.
    engine::GameObject* holder =
        full->GetImage(0) ? full->GetImage(0)->GetGameObject() : full->ImgDialogBase();
    if (holder) {
        engine::Templates::Instantiate(LayoutHeartsTemplate, holder);
    }
    engine::Handle<CustomDialogManager> fullHandle(full);
    full->AddAction(
        [fullHandle, hand] {
            if (hand) {
                hand->Destroy();
            }
            PlayerManager::CloseHeartInDialogProperty().SetValue(true);
            if (fullHandle) {
                fullHandle->HideDialog();
            }
        },
        nullptr, nullptr, nullptr);
}

void Header::OnTapHelp() {
    // Home has a help dialog of its own; other screens share the help overlay.
    if (ScreenManager::Instance()->CurrentScreen() == ScreenState::Home) {
        PlayerDialogs::ShowHomeHelpDialog(nullptr);
        return;
    }
    UIManager::Show(UI::State::Help);
}

void Header::OnTapBack() {
    ScreenManager* screens = ScreenManager::Instance();
    // A chat returns to the talk list wherever it was opened from, so it names its target; other
    // screens go by PrevScreen.
    if (screens->CurrentScreen() == ScreenState::TalkDetail) {
        screens->Change(ScreenState::Talk, Transition::SlideRight, 0.2f, false);
    } else {
        screens->PrevScreen(Transition::SlideRight);
    }
}

void Header::OnBackKey() {
    if (!ScreenManager::IsExist()) {
        return;
    }
    ScreenBase* current = ScreenManager::Instance()->CurrentScreenBase();
    // The back key follows the screen's swipe rule and its own GoBackScreen, not the path of the
    // header's back button. Screens that do not allow the swipe ignore the key.
    if (current && current->IsEnableSwipe()) {
        current->GoBackScreen(0.2f);
    }
}

// The flag and the group must change together: the flag answers BackKeyBlocked, the group governs
// taps on the button.
void Header::BackButtonEnable() {
    _isEnableBackButton = true;
    if (engine::CanvasGroup* group = _cgBtnBack.Get()) {
        group->SetInteractable(true);
    }
}

void Header::BackButtonDisable() {
    _isEnableBackButton = false;
    if (engine::CanvasGroup* group = _cgBtnBack.Get()) {
        group->SetInteractable(false);
    }
}

// ---- screen changes ----

std::vector<engine::CanvasGroup*> Header::GroupsOf(ScreenState screen) const {
    // Handles that are not bound come back as null entries, which the callers' helpers skip. The
    // video group is listed under Home so that it fades out on leaving; on entering, it is passed
    // over.
    switch (screen) {
    case ScreenState::Home:
        return {_cgBtnUseItem.Get(), _cgHeartGauge.Get(), _cgRecoverTime.Get(), _cgBtnMovieRecover.Get(),
                _cgBtnHelp.Get()};
    case ScreenState::Talk:
        return {_cgBtnHelp.Get()};
    case ScreenState::TalkDetail:
        return {_cgLoveGauge.Get(), _cgBtnBack.Get(), _cgBtnHelp.Get()};
    case ScreenState::Quest:
        return {_cgBtnBack.Get(), _cgBtnHelp.Get()};
    default:
        return {};
    }
}

// Fades from the present alpha, so a reversed fade continues from where it was. Switching the
// group off waits for the end of the fade, or the group would vanish at the start.
void Header::FadeGroup(engine::CanvasGroup* group, float to, bool deactivateAfter) {
    if (!group) {
        return;
    }
    engine::TweenManager::Default().KillByTarget(group);
    engine::Tween fade = engine::TweenProperty(*group, &engine::CanvasGroup::Alpha,
                                               &engine::CanvasGroup::SetAlpha, to, kGroupFade);
    if (deactivateAfter) {
        fade.OnComplete([group] { group->GetGameObject()->SetActive(false); });
    }
}

void Header::FadeUI(ScreenState outScreen, ScreenState inScreen) {
    // Groups leaving come first, because a group can be in both lists. From TalkDetail to Quest
    // the back button gets a fade-out and then a fade-in that kills it; the other way round it
    // would end hidden. This relies on a killed tween not running its completion.
    for (engine::CanvasGroup* group : GroupsOf(outScreen)) {
        FadeGroup(group, 0.0f, true);
    }
    for (engine::CanvasGroup* group : GroupsOf(inScreen)) {
        if (!group || group == _cgBtnMovieRecover.Get()) {
            continue; // the video button shows only by its own rule
        }
        group->GetGameObject()->SetActive(true);
        FadeGroup(group, 1.0f, false);
    }
    if (LoveGauge* gauge = _loveGauge.Get()) {
        if (inScreen == ScreenState::TalkDetail) {
            gauge->Show();
        }
    }
    SetTitle(kGroupFade);
    // Must come after the fades: it replaces whatever they started on the help button, which
    // therefore appears or disappears at once. It also has the last word on Talk, whose group list
    // names the button although the rule hides it.
    HelpButtonRule(inScreen);
}

void Header::UpdateUI(ScreenState current) {
    (void)current;
    UpdateUI();
}

// Brings the bar to the current screen's state with no fades, for use when there is no screen to
// fade from, as in Init. Before a first screen is set it changes nothing.
void Header::UpdateUI() {
    if (!ScreenManager::IsExist()) {
        return;
    }
    const ScreenState current = ScreenManager::Instance()->CurrentScreen();
    if (current == ScreenState::None) {
        return;
    }
    for (engine::CanvasGroup* group : GroupsOf(current)) {
        if (group != _cgBtnMovieRecover.Get()) {
            SetGroupShown(group, true);
        }
    }
    // A negative duration makes SetTitle swap the titles at once.
    SetTitle(-1.0f);
    const bool home = current == ScreenState::Home;
    SetGroupShown(_cgBtnUseItem.Get(), home);
    SetGroupShown(_cgHeartGauge.Get(), home);
    SetGroupShown(_cgRecoverTime.Get(), home);
    // Also drops the button's timers and jump loop, so a refresh does not leave a hide waiting
    // from before.
    HideMovieButton(0.0f);
    if (LoveGauge* gauge = _loveGauge.Get()) {
        const bool chat = current == ScreenState::TalkDetail;
        SetGroupShown(_cgLoveGauge.Get(), chat);
        chat ? gauge->Show() : gauge->Hide();
    }
    SetGroupShown(_cgBtnBack.Get(), current == ScreenState::Quest || current == ScreenState::TalkDetail);
    HelpButtonRule(current);
}

void Header::HelpButtonRule(ScreenState screen) {
    const bool shown = screen == ScreenState::Home || screen == ScreenState::Friend ||
                       screen == ScreenState::TalkDetail || screen == ScreenState::Quest;
    // Stops a fade-out still running from the screen before.
    SetGroupShown(_cgBtnHelp.Get(), shown);
}

// Makes a new title object for the current screen and clears out the earlier ones, cross-fading
// when duration is positive. When the template cannot be made, the old title stays.
void Header::SetTitle(float duration) {
    engine::GameObject* wrapper = _titleWrapper.Get();
    if (!wrapper || !ScreenManager::IsExist()) {
        return;
    }
    // Listed before the new title is created, so that the loop below cannot remove it.
    const std::vector<engine::GameObject*> earlier = wrapper->Children();
    engine::GameObject* title = engine::Templates::Instantiate(TitleTemplate, wrapper);
    if (!title) {
        return;
    }
    const ScreenState current = ScreenManager::Instance()->CurrentScreen();
    if (engine::Text* text = title->GetComponentInChildren<engine::Text>(true)) {
        text->SetFontSize(51);
        // Chats show the character's name, slightly smaller, where other screens take their title
        // from the constants.
        if (current == ScreenState::TalkDetail) {
            text->SetFontSize(49);
            text->SetText(CharacterManager::GetCharacterName(TalkManager::GetNowTalkCharacter()));
        } else {
            text->SetText(std::string(Constant::HeaderTitle(static_cast<int>(current))));
        }
    }
    // Home shows no title, but the object is still made and kept inactive; the next change finds
    // it inactive and removes it without a fade.
    if (current == ScreenState::Home) {
        title->SetActive(false);
    }
    // Every earlier title goes: the one shown fades out, any still fading
    // from an earlier change is removed at once.
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        engine::GameObject* old = earlier[i];
        // A title already marked for destruction can still be listed as a child and must not be
        // given a new fade.
        if (old->IsDestroying()) {
            continue;
        }
        engine::CanvasGroup* group = old->GetComponent<engine::CanvasGroup>();
        // The newest earlier title is the last child. With A still fading out and B shown, A at
        // index 0 is destroyed at once and B at index 1 fades.
        const bool shownOne = i + 1 == earlier.size();
        if (duration <= 0.0f || !group || !shownOne || !old->ActiveSelf()) {
            engine::TweenManager::Default().KillByTarget(group);
            engine::Destroy(old);
            continue;
        }
        // B may still be fading in from a quick earlier change; both fades would otherwise write
        // its alpha.
        engine::TweenManager::Default().KillByTarget(group);
        engine::TweenProperty(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f,
                              duration)
            .OnComplete([old] { engine::Destroy(old); });
    }
    // Without a positive duration the title keeps the alpha its template gives it.
    if (engine::CanvasGroup* group = title->GetComponent<engine::CanvasGroup>(); group && duration > 0.0f) {
        group->SetAlpha(0.0f);
        engine::TweenProperty(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f,
                              duration);
    }
}

// Lifts the header bar into the dialogs' sorting layer and hides the candy button meanwhile.
// CancelLayerToFront is the counterpart.
void Header::LayerToFront() {
    if (engine::CanvasGroup* item = _cgBtnUseItem.Get()) {
        item->GetGameObject()->SetActive(false);
    }
    if (engine::GameObject* bar = _imgHeader.Get()) {
        engine::Canvas* canvas = bar->GetComponent<engine::Canvas>();
        // An existing canvas is reused, so a repeated call does not add a second one.
        if (!canvas) {
            canvas = bar->AddComponent<engine::Canvas>();
        }
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("Dialog");
        canvas->SetSortingOrder(1);
    }
}

void Header::CancelLayerToFront() {
    if (engine::CanvasGroup* item = _cgBtnUseItem.Get()) {
        item->GetGameObject()->SetActive(true);
    }
    if (engine::GameObject* bar = _imgHeader.Get()) {
        // Removing the canvas ends the sorting override, and the bar sorts with its parent canvas
        // again. If the bar has no canvas, nothing is removed.
        if (engine::Canvas* canvas = bar->GetComponent<engine::Canvas>()) {
            engine::Destroy(canvas);
        }
    }
}

} // namespace game
