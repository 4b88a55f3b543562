/*
 * Runs the daily scratch-card panel. Show creates it, restores or draws the card order, saves that
 * order, makes the cards and then looks for an unfinished bonus to resume. A scratched card leads
 * to the movie offer when an ad is available and not yet used, otherwise to the reveal of the
 * remaining cards. The reveal goes through one observable that the cards watch, and they in turn
 * switch on the button that closes the panel. The progress flags are shared by the whole file,
 * while the day's result is kept through PlayerManager.
 */
#include "game/gameplay/loginbonus/LoginBonus.h"

#include "game/framework/AudioManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/DialogManager.h"
#include "game/framework/GameRandom.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IVideoAds.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/loginbonus/ScratchItem.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace game {
namespace {

// Kept outside the panel, so the static queries work when none is open. Awake and Close reset
// both, which keeps one panel's flags from reaching the next.
bool inProgress = false;
bool usedMovieBonus = false;

LoginBonus* Open() {
    engine::GameObject* object = engine::GameObject::FindByName(LoginBonus::objName, true);
    // The panel is looked up by name each time, and one that is already being destroyed counts as
    // closed.
    return object && !object->IsDestroying() ? object->GetComponent<LoginBonus>() : nullptr;
}

void FadeGroup(engine::CanvasGroup* group, float to, float seconds, const engine::Owner& owner) {
    if (group) {
        engine::TweenProperty(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, to,
                              seconds)
            .SetEase(engine::Ease::Linear)
            .SetLink(owner);
    }
}

} // namespace

void LoginBonus::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_loginBonus", _loginBonus);
    binder.Bind("_btnCanvas", _btnCanvas);
    binder.Bind("_movieBonus", _movieBonus);
    binder.Bind("_canvasGroup", _canvasGroup);
    binder.Bind("_btnClose", _btnClose);
    binder.Bind("_btnMovie", _btnMovie);
    binder.Bind("_scratchGroup", _scratchGroup);
}

void LoginBonus::RevealAll() {
    if (LoginBonus* bonus = Open()) {
        // Reaches the cards through their subscriptions from MakeCards, so it has an effect on
        // them only after these exist.
        bonus->_allScratchOpen.SetValue(true);
    }
}

void LoginBonus::ClearFlags() {
    inProgress = false;
    usedMovieBonus = false;
}

bool LoginBonus::IsInProgress() {
    return inProgress;
}
void LoginBonus::SetInProgress(bool value) {
    inProgress = value;
}
bool LoginBonus::IsUsedMovieBonus() {
    return usedMovieBonus;
}

bool LoginBonus::CanOfferMovie() {
    IVideoAds& ads = GameServices::Get<IVideoAds>();
    // One kind of ad is enough for an offer; OnMovie tries the two in this same order.
    return ads.IsReadyPlayMovie() || ads.CanShowInterstitial();
}

engine::Vector2 LoginBonus::CardPosition(int index) {
    // Three cards to a row, with whole-number division giving the row: index 0 is at (-240, 110),
    // index 4 at (0, -110) and index 5 at (240, -110).
    return {-240.0f + 240.0f * static_cast<float>(index % 3),
            110.0f - 220.0f * static_cast<float>(index / 3)};
}

// Made inside the template's creation: the flags of a new panel, the movie
// panel and the close button hidden until a card was scratched.
void LoginBonus::Awake() {
    ClearFlags();
    if (_movieBonus) {
        if (auto* rect = engine::RectTransform::Of(_movieBonus.Get())) {
            // The full height has to be read before the first opening, because OpenMoviePanel sets
            // the height to 0 and grows it back to this value.
            moviePanelHeight_ = rect->SizeDelta().y;
        }
        _movieBonus->SetActive(false);
    }
    if (_btnCanvas) {
        _btnCanvas->GetGameObject()->SetActive(false);
        _btnCanvas->OnClick([] { Close(); }, 100);
    }
}

void LoginBonus::Start() {
    // Show sets the panel's alpha to 0, so it stays unseen for half a second and then appears
    // together with its sound.
    engine::TweenManager::Default().DelayedCall(*this, 0.5f, [this] {
        AudioManager::Instance()->PlaySEOneShot(kOpenSound, nullptr, false);
        FadeGroup(_loginBonus.Get(), 1.0f, 0.1f, *this);
    });
}

void LoginBonus::Show(Action onClosed) {
    // Only one panel at a time: a call while one is open changes nothing, and its callback is not
    // stored.
    if (Open()) {
        return;
    }
    engine::GameObject* parent = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate, parent);
    LoginBonus* bonus = object ? object->GetComponent<LoginBonus>() : nullptr;
    if (!bonus) {
        engine::Log::Error(std::string("no login bonus panel in ") + kTemplate);
        // An object without the panel component is removed again, so it does not stay on the
        // dialog canvas.
        if (object) {
            engine::Destroy(object);
        }
        return;
    }
    // From here on Open() can find the panel. RevealAll, ButtonActive and Close depend on this
    // name, so it is set before the cards are made.
    object->SetName(objName);
    engine::Canvas* canvas = object->GetComponent<engine::Canvas>();
    if (!canvas) {
        canvas = object->AddComponent<engine::Canvas>();
    }
    // With its own sorting the panel is drawn in the Dialog layer, whatever the order of its
    // parent.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("Dialog");
    if (bonus->_loginBonus) {
        bonus->_loginBonus->SetAlpha(0.0f);
    }
    bonus->onClosed_ = std::move(onClosed);
    bonus->_itemList = TodaysOrder();
    // Saved before a card can be scratched, so an interrupted bonus comes back with the same
    // cards.
    PlayerManager::SaveLoginScratchKvpArray(LoginBonusCards::ToText(bonus->_itemList));
    bonus->MakeCards();
    // Comes last, since it may reveal the cards or open the movie panel, and both need the
    // finished panel.
    bonus->ResumeOrFinish();
}

// The saved order while the day's bonus is not finished, else (or when the
// saved one is not six cards) a new one.
LoginBonusCards::Order LoginBonus::TodaysOrder() {
    if (!PlayerManager::IsLoginScratchSuccessfully()) {
        if (auto saved = LoginBonusCards::FromText(PlayerManager::GetLoginScratchKvp())) {
            return *saved;
        }
        engine::Log::Warning("login bonus: the saved card order is unreadable; a new order");
    }
    return LoginBonusCards::NewOrder(GameRandom::Engine());
}

void LoginBonus::MakeCards() {
    for (int index = 0; index < LoginBonusCards::kCount; ++index) {
        const LoginBonusCard& card = _itemList[static_cast<std::size_t>(index)];
        const char* path = card.item == Zund::Item::Candy ? kCandyCard : kHintCard;
        engine::GameObject* object = engine::Templates::Instantiate(path, _scratchGroup.Get());
        ScratchItem* item = object ? object->GetComponent<ScratchItem>() : nullptr;
        if (!item) {
            engine::Log::Error(std::string("no scratch card in ") + path);
            // A card that fails leaves a gap; the others keep their places, which follow from the
            // index.
            continue;
        }
        object->SetName("ScratchItem" + std::to_string(index));
        if (auto* rect = engine::RectTransform::Of(object)) {
            rect->SetAnchoredPosition(CardPosition(index));
        }
        item->Init(card, index);
        item->SetOpenedCallback([this] { AfterScratch(); });
        engine::Handle<ScratchItem> handle(item);
        // The callback given to the card switches on the panel's button, which Awake hid and whose
        // tap closes the panel.
        _allScratchOpen.Subscribe(*item, [handle](const bool& open) {
            if (handle) {
                handle->NonItemOpen(open, [] { ButtonActive(true); });
            }
        });
    }
}

// A pending movie step comes back when it can still be taken; one that
// cannot ends the day's bonus, so the cards left are not a free scratch.
void LoginBonus::ResumeOrFinish() {
    if (PlayerManager::IsLoginScratchSuccessfully()) {
        return;
    }
    if (PlayerManager::IsLoginScratchMovieCompleted()) {
        // The movie was already watched, so its extra scratch is still open. Marked as used, the
        // next scratch goes to the reveal and not to another offer.
        usedMovieBonus = true;
        return;
    }
    inProgress = true;
    if (CanOfferMovie()) {
        OpenMoviePanel();
        return;
    }
    RevealAll();
    PlayerManager::SaveIsLoginScratchSuccessfully(true);
}

void LoginBonus::AfterScratch() {
    // Called after a card was opened. The offer comes only while no movie was used and an ad is
    // available; otherwise the rest is revealed half a second later and the day's bonus is marked
    // finished.
    if (!usedMovieBonus && CanOfferMovie()) {
        OpenMoviePanel();
        return;
    }
    engine::TweenManager::Default().DelayedCall(*this, 0.5f, [] {
        RevealAll();
        PlayerManager::SaveIsLoginScratchSuccessfully(true);
    });
}

void LoginBonus::OpenMoviePanel() {
    engine::Log::Info("広告ボーナスオープン");
    if (!_movieBonus) {
        return;
    }
    _movieBonus->SetActive(true);
    if (auto* rect = engine::RectTransform::Of(_movieBonus.Get())) {
        // Folded to zero height first, so the tween opens the panel to the height kept by Awake;
        // the width does not change.
        rect->SetSizeDelta({rect->SizeDelta().x, 0.0f});
        engine::TweenProperty(*rect, &engine::RectTransform::SizeDelta, &engine::RectTransform::SetSizeDelta,
                              engine::Vector2{rect->SizeDelta().x, moviePanelHeight_}, kPanelSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLink(*this);
    }
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0.0f);
    }
    FadeGroup(_canvasGroup.Get(), 1.0f, kPanelSeconds, *this);
    engine::TweenManager::Default().DelayedCall(*this, kPanelSeconds, [this] {
        // The buttons are bound after the first opening has run, and only once, however often the
        // panel opens again.
        if (movieButtonsBound_) {
            return;
        }
        movieButtonsBound_ = true;
        if (_btnClose) {
            _btnClose->OnClick(
                [this] {
                    // Turning the movie down ends the day's bonus: the cards are shown and it is
                    // saved as finished.
                    RevealAll();
                    CloseMoviePanel();
                    PlayerManager::SaveIsLoginScratchSuccessfully(true);
                },
                100);
        }
        if (_btnMovie) {
            _btnMovie->OnClick([this] { OnMovie(); }, 100);
        }
    });
}

void LoginBonus::CloseMoviePanel() {
    if (!_movieBonus) {
        return;
    }
    if (auto* rect = engine::RectTransform::Of(_movieBonus.Get())) {
        engine::TweenProperty(*rect, &engine::RectTransform::SizeDelta, &engine::RectTransform::SetSizeDelta,
                              engine::Vector2{rect->SizeDelta().x, 0.0f}, kPanelSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLink(*this);
    }
    FadeGroup(_canvasGroup.Get(), 0.0f, kPanelSeconds, *this);
    engine::Handle<engine::GameObject> panel = _movieBonus;
    // The object is switched off only after the fold and the fade have had their time; doing it at
    // once would cut them short. The panel may be gone by then, hence the handle.
    engine::TweenManager::Default().DelayedCall(*this, kPanelSeconds, [panel] {
        if (panel) {
            panel->SetActive(false);
        }
    });
}

void LoginBonus::OnMovie() {
    usedMovieBonus = true;
    IVideoAds& ads = GameServices::Get<IVideoAds>();
    engine::Handle<LoginBonus> self(this);
    auto bonus = [self] {
        if (self) {
            self->MovieBonus();
        }
    };
    // A movie is preferred and an interstitial is the fallback; both lead to the same bonus. A
    // skipped or failed movie is only logged and does not grant it.
    if (ads.IsReadyPlayMovie()) {
        ads.PlayMovie(
            bonus, [] { engine::Log::Info("広告再生:skip"); }, [] { engine::Log::Info("広告再生:failed"); });
    } else if (ads.CanShowInterstitial()) {
        ads.ShowInterstitial(bonus);
    }
}

void LoginBonus::MovieBonus() {
    GameServices::Get<IAnalyticsDispatch>().Send(
        AnalyticsEvents::Advertisement,
        {{AnalyticsEvents::ParamToken, kVideoEvent}, {AnalyticsEvents::ParamContent, kVideoEvent}});
    CloseMoviePanel();
    inProgress = false;
    // ResumeOrFinish reads this flag, so a panel opened again later still allows the extra scratch
    // without a second ad.
    PlayerManager::SaveIsLoginScratchMovieCompleted(true);
}

void LoginBonus::Close() {
    LoginBonus* bonus = Open();
    if (!bonus) {
        return;
    }
    // The panel owns the callback, so it is moved out before the panel is destroyed and then
    // handed to the character notices.
    Action onClosed = std::move(bonus->onClosed_);
    engine::Destroy(bonus->GetGameObject());
    ClearFlags();
    CharacterManager::ConfirmCharacterRelation(std::move(onClosed));
}

bool LoginBonus::IsButtonActive() {
    LoginBonus* bonus = Open();
    return bonus && bonus->_btnCanvas && bonus->_btnCanvas->GetGameObject()->ActiveSelf();
}

void LoginBonus::ButtonActive(bool active) {
    LoginBonus* bonus = Open();
    // Nothing is done when the button already has the wanted state, so several cards reporting
    // after one reveal switch it on just once.
    if (bonus && bonus->_btnCanvas && bonus->_btnCanvas->GetGameObject()->ActiveSelf() != active) {
        bonus->_btnCanvas->GetGameObject()->SetActive(active);
    }
}

} // namespace game
