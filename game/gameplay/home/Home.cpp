/*
 * Drives the home screen. Awakening finds the widgets by path and subscribes the tiles to
 * character state, heart count and talk state, so later changes reach a tile without a refresh
 * from here. Showing the screen runs a chain of dialogs whose steps continue from callbacks; these
 * hold a handle and test it, because the screen may be gone by then. A tap is judged first by
 * character state and then by talk state. Paging slides one wide strip and blocks input until the
 * slide has ended.
 */
#include "game/gameplay/home/Home.h"

#include "game/backend/ZundManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DialogManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IHouseAdDialog.h"
#include "game/framework/seams/ILoginBonus.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/home/HomeCharacter.h"
#include "game/gameplay/player/PlayerDialogs.h"
#include "game/gameplay/player/TutorialScript.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

namespace game {
namespace {

constexpr const char* kTapSound = "Sounds/tap";
constexpr const char* kButtonSound = "Sounds/button00";

void PlaySe(const char* sound) {
    AudioManager::Instance()->PlaySE(sound, false);
}

} // namespace

void Home::BindFields(engine::FieldBinder& binder) {
    ScreenBase::BindFields(binder);
}

void Home::Awake() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* pages = root->Find("Area/Pages")) {
        _rectTransPage = engine::Handle<engine::RectTransform>(engine::RectTransform::Of(pages));
    }
    // A missing path or component gives an empty handle, so the listeners below are attached only
    // to buttons that were found.
    auto button = [root](const char* path) {
        engine::GameObject* object = root->Find(path);
        return engine::Handle<engine::Button>(object ? object->GetComponent<engine::Button>() : nullptr);
    };
    _btnPrev = button("BtnPrev");
    _btnNext = button("BtnNext");
    _canvasGroup = engine::Handle<engine::CanvasGroup>(root->GetComponent<engine::CanvasGroup>());
    _debugs = engine::Handle<engine::GameObject>(root->Find("Debugs"));
    BindTiles();
    if (_btnPrev) {
        _btnPrev->OnClick().AddListener(*this, [this] { Move(false); });
        // The screen opens on the first page, where there is nothing to go back to; Move enables
        // this arrow once the second page is reached.
        _btnPrev->SetInteractable(false);
    }
    if (_btnNext) {
        _btnNext->OnClick().AddListener(*this, [this] { Move(true); });
    }
    if (_debugs) {
        _debugs->SetActive(CommonManager::IsDebugBuild());
    }
}

void Home::BindTiles() {
    engine::GameObject* root = GetGameObject();
    for (Character character : kAllCharacters) {
        const int number = CharacterNumber(character);
        // Numbers 1 to 6 are on Page1 and the higher ones on Page2: character 7 is looked up at
        // Area/Pages/Page2/Tile7.
        const int page = number <= 6 ? 1 : 2;
        engine::GameObject* object =
            root->Find("Area/Pages/Page" + std::to_string(page) + "/Tile" + std::to_string(number));
        HomeCharacter* tile = object ? object->GetComponent<HomeCharacter>() : nullptr;
        // A tile object without the component is given one here. Only when the object itself is
        // missing is the character logged and skipped, and its slot in tiles_ stays empty.
        if (!tile && object) {
            tile = object->AddComponent<HomeCharacter>();
        }
        if (!tile) {
            engine::Log::Error("home screen: no tile for character " + std::to_string(number));
            continue;
        }
        // Setup has to come before OnTap and the subscriptions, because it finds the button and
        // the images they work on.
        tile->Setup(character);
        tiles_[number - 1] = engine::Handle<HomeCharacter>(tile);
        tile->OnTap([this](Character c) { TapCharacter(c); });
        engine::Handle<HomeCharacter> handle(tile);
        // The tile is passed as the owner of its subscriptions, and the handle is tested as well
        // in case a value arrives after the tile is gone.
        CharacterManager::GetCharaStateProperty(character).AsObservable().Subscribe(
            *tile, [handle](CharacterState state) {
                if (handle) {
                    handle->SetCharaState(state);
                }
            });
        CharacterManager::GetHeartCountProperty(character).AsObservable().Subscribe(
            *tile, [handle](int count) {
                if (handle) {
                    handle->UpdateHeart(count);
                }
            });
        TalkManager::GetTalkStateProperty(character).AsObservable().Subscribe(
            *tile, [handle](TalkState state) {
                if (handle && state != TalkState::None) {
                    handle->SetTalkState(state);
                }
            });
    }
    // One subscription serves all the tiles. Each compares its own number with the favourite, so a
    // new choice also clears the old mark in the same pass.
    CharacterManager::GetFavoriteCharaProperty().AsObservable().Subscribe(*this, [this](int favorite) {
        for (const auto& tile : tiles_) {
            if (tile) {
                tile->UpdateFavorite(CharacterNumber(tile->GetCharacter()) == favorite);
            }
        }
    });
}

// Character numbers start at 1 and the array at 0. The result is null for a character whose tile
// was not found in BindTiles.
HomeCharacter* Home::Tile(Character character) const {
    return tiles_[CharacterNumber(character) - 1].Get();
}

bool Home::IsTranslatorMode() {
    const std::string code = engine::Settings::Current().GetString(kTranslatorCodeSetting);
    // Both checks come before the comparison: without a configured code an empty template text
    // would count as a match, and the manager is asked only when it exists.
    if (code.empty() || !ZundManager::Exists()) {
        return false;
    }
    return ZundManager::Instance()->GetTemplateText("debug") == code;
}

void Home::Initialize() {
    ScreenBase::Initialize();
    if (!IsTranslatorMode()) {
        return;
    }
    for (Character character : kAllCharacters) {
        const CharacterState state = CharacterManager::GetCharaState(character);
        // Only locked and coming-soon characters are opened in translator mode; None and Hidden
        // stay off the screen.
        if (state == CharacterState::Lock || state == CharacterState::CommingSoon) {
            CharacterManager::SaveCharaState(character, CharacterState::Unlock, false);
        }
    }
}

void Home::Show() {
    ScreenBase::Show();
    RunStartUpChain();
}

void Home::RunStartUpChain() {
    // An unfinished voice check holds back the rest of the chain until its dialog calls back; a
    // finished one goes straight on.
    if (PlayerManager::IsVoiceCheckFinish()) {
        AfterVoiceCheck();
        return;
    }
    engine::Handle<Home> self(this);
    PlayerDialogs::ShowVoiceCheckDialog([self] {
        if (self) {
            self->AfterVoiceCheck();
        }
    });
}

void Home::AfterVoiceCheck() {
    // An unfinished tutorial ends the chain here, so the bonus, the ad and the sale offer are not
    // reached from this show.
    if (!PlayerManager::IsTutorialFinish()) {
        StartTutorialStep();
        CharacterManager::AddCharacter();
        return;
    }
    ILoginBonus& bonus = GameServices::Get<ILoginBonus>();
    engine::Handle<Home> self(this);
    // The bonus goes first. The character notices are started here only when it cannot be shown;
    // LoginBonus::Close starts them on its own path.
    if (bonus.CanShow()) {
        bonus.Show([self] {
            if (self) {
                self->AfterLoginBonus();
            }
        });
        return;
    }
    CharacterManager::ConfirmCharacterRelation([self] {
        if (self) {
            self->HouseAdStep();
        }
    });
}

void Home::StartTutorialStep() {
    // The saved progress picks the step, so an interrupted tutorial goes on where it stopped. Only
    // NameChange also sends the tutorial-begin event.
    switch (PlayerManager::GetTutorialProgress()) {
    case Tutorial::NameChange:
        GameServices::Get<IAnalyticsDispatch>().Send(AnalyticsEvents::TutorialBegin,
                                                     nlohmann::json::object());
        TutorialScript::TutorialStart(Tutorial::NameChange);
        break;
    case Tutorial::NewMessage:
        TutorialScript::TutorialStart(Tutorial::NewMessage);
        break;
    case Tutorial::HomeHelp:
        TutorialScript::TutorialStart(Tutorial::HomeHelp);
        break;
    case Tutorial::End:
        TutorialScript::TutorialStart(Tutorial::End);
        break;
    case Tutorial::MessageSend:
        break; // the first answer in the chat moves it on
    }
}

bool Home::IsTitleTransition() const {
    // A missing screen manager is treated like a missing previous screen: both give None and count
    // as coming from the title.
    const ScreenState prev = ScreenManager::IsExist() ? ScreenManager::Instance()->Prev() : ScreenState::None;
    engine::Log::Info(prev == ScreenState::None ? "自社広告チェック isTitle true"
                                                : "自社広告チェック isTitle false" + EnumToName(prev));
    return prev == ScreenState::None;
}

void Home::HouseAdStep() {
    // When the player's check refuses the ad, the sale offer follows at once; when an ad is shown,
    // the offer waits for its callback.
    if (!PlayerManager::CheckDisplayHouseAd(Zund::HouseAd::Dialog)) {
        TimeSaleStep();
        return;
    }
    IHouseAdDialog& houseAd = GameServices::Get<IHouseAdDialog>();
    if (IsTitleTransition() && houseAd.CheckDisplayHouseAd()) {
        engine::Handle<Home> self(this);
        houseAd.ShowHouseAdDialog([self] {
            if (self) {
                self->TimeSaleStep();
            }
        });
    }
}

void Home::AfterLoginBonus() {
    IHouseAdDialog& houseAd = GameServices::Get<IHouseAdDialog>();
    // Unlike HouseAdStep, this path asks neither the player's check nor whether the title came
    // before; the dialog's own check decides alone.
    if (!houseAd.CheckDisplayHouseAd()) {
        return;
    }
    engine::Handle<Home> self(this);
    houseAd.ShowHouseAdDialog([self] {
        if (self) {
            self->TimeSaleStep();
        }
    });
}

void Home::TimeSaleStep() {
    if (PlayerDialogs::CanShowTimeSaleDialog(ScreenState::Home)) {
        PlayerDialogs::ShowTimeSaleDialog(ScreenState::Home);
    }
}

void Home::TapCharacter(Character character) {
    HomeCharacter* tile = Tile(character);
    // The first of two gates: only an unlocked character goes on to the talk state below. A locked
    // one opens a notice, and the remaining states ignore the tap.
    switch (CharacterManager::GetCharaState(character)) {
    case CharacterState::Unlock:
        break;
    case CharacterState::Lock: {
        CommonManager::DialogRequest request;
        request.dialogNo = PlayerDialogs::kNotReleaseCharacter;
        const std::string release = CharacterManager::GetProfileJson(character)["release"].AsString();
        request.center = [](const CommonManager::Closer& close) { close(nullptr, false); };
        // The release text is captured by value, so it is still there if the dialog is filled in
        // after this function has returned.
        request.customize = [release](DialogManager& dialog) {
            if (engine::Text* text = dialog.GetText(0)) {
                text->SetText(release);
            }
        };
        CommonManager::OpenDialog(request);
        PlaySe(kButtonSound);
        return;
    }
    default:
        return;
    }
    switch (TalkManager::GetTalkState(character)) {
    case TalkState::Send:
    case TalkState::BadEnd1:
    case TalkState::BadEnd2:
        TalkManager::OpenLime(character);
        PlaySe(kButtonSound);
        return;
    case TalkState::DateEnd:
        if (tile) {
            tile->Shake();
        }
        return;
    case TalkState::Wait: {
        // Without a heart to spend the tap changes no counts, and the lost-heart notice opens only
        // while it has not been browsed yet.
        if (PlayerManager::HeartCount() <= 0) {
            if (!PlayerDialogs::IsLostHeartBrowsed()) {
                PlayerDialogs::ShowLostHeartDialog();
            }
            return;
        }
        PlayerManager::MinusHeartCount(1);
        int hearts = CharacterManager::GetHeartCount(character);
        // The stored count does not yet include this tap. With 4 stored, 5 is saved; with 9
        // stored, 9 >= 10 - 1 holds, so the reply arrives and the count starts again at 0.
        if (hearts >= kHeartsForReply - 1) {
            TalkManager::LimeReceive(character, false);
            hearts = 0;
        } else {
            ++hearts;
        }
        CharacterManager::SaveHeartCount(character, hearts);
        PlaySe(kTapSound);
        return;
    }
    default:
        return;
    }
}

void Home::SetArrowInteractable(engine::Handle<engine::Button>& button, bool on) {
    if (button) {
        button->SetInteractable(on);
    }
}

void Home::Move(bool next) {
    // Calls during a slide are dropped, so two tweens never pull the strip at the same time.
    if (_moving || !_rectTransPage) {
        return;
    }
    _moving = true;
    // The arrow just used goes off at once and the opposite one comes on at the end, which leaves
    // only the possible direction active on either page.
    SetArrowInteractable(next ? _btnNext : _btnPrev, false);
    if (_canvasGroup) {
        _canvasGroup->SetInteractable(false);
    }
    engine::RectTransform* page = _rectTransPage.Get();
    engine::Handle<engine::RectTransform> handle(page);
    // The targets are fixed positions, not steps: x goes to -1126 for the second page and to 0 for
    // the first, from wherever the strip stands now.
    engine::TweenManager::Default()
        .Float(*this, page->AnchoredPosition().x, next ? -kPageWidth : 0.0f, kPageSeconds,
               [handle](float x) {
                   if (handle) {
                       // Only x is animated; y is read again at each update and kept.
                       handle->SetAnchoredPosition({x, handle->AnchoredPosition().y});
                   }
               })
        .OnComplete([this, next] {
            // This undoes the blocking done before the slide. Without it later moves would be
            // ignored and the screen would stay without input.
            _moving = false;
            if (_canvasGroup) {
                _canvasGroup->SetInteractable(true);
            }
            SetArrowInteractable(next ? _btnPrev : _btnNext, true);
        });
}

} // namespace game
