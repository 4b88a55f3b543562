/*
 * Runs one card from its set-up through tap, fade and grant. A tap sets the in-progress flag
 * shared by the whole panel and starts the fade; the items are granted only when the fade
 * completes, and the opened callback then takes over. The same fade reveals the cards left over,
 * without a grant.
 */
#include "game/gameplay/loginbonus/ScratchItem.h"

#include "game/framework/AudioManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/loginbonus/LoginBonus.h"

#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace game {

void ScratchItem::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_button", _button);
    binder.Bind("_label", _label);
    binder.Bind("_scratchTapArea", _scratchTapArea);
}

void ScratchItem::Init(const LoginBonusCard& card, int index) {
    _index = index;
    card_ = card;
    if (_label) {
        _label->SetText("×" + std::to_string(card.count));
    }
    // Scratched before a restart: shown open, no more taps.
    if (!PlayerManager::IsLoginScratchSuccessfully() &&
        PlayerManager::GetChoiceLoginScratchIndex() == index) {
        // Returning before the click is bound keeps this card from being scratched again, and
        // scratched_ keeps the reveal off it.
        Opened();
        scratched_ = true;
        return;
    }
    if (_button) {
        _button->OnClick([this] { OnTap(); }, 100);
    }
}

void ScratchItem::OnTap() {
    // The shared flag also blocks the other cards once one has been tapped.
    if (scratched_ || LoginBonus::IsInProgress()) {
        return;
    }
    AudioManager::Instance()->PlaySEOneShot(kTapSound, nullptr, false);
    LoginBonus::SetInProgress(true);
    Open();
    if (_button && _button->GetButton()) {
        _button->GetButton()->SetInteractable(false);
    }
}

void ScratchItem::FadeCover(Action then) {
    // Without a cover there is nothing to fade, so the follow-up, such as the grant, runs at once
    // instead of being lost.
    if (!_scratchTapArea) {
        if (then) {
            then();
        }
        return;
    }
    engine::Color cover = _scratchTapArea->GetColor();
    cover.a = 1.0f;
    _scratchTapArea->SetColor(cover);
    engine::TweenAlpha(_scratchTapArea.Get(), 0.0f, kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLink(*this)
        .OnComplete(std::move(then));
}

void ScratchItem::Open() {
    // Set before the fade, not after it, so that neither a second tap nor a reveal starts another
    // fade during the second it runs.
    scratched_ = true;
    FadeCover([this] { Grant(); });
}

// The items first, then the day's progress, then what follows the scratch.
void ScratchItem::Grant() {
    CommonManager::AddItemCount(static_cast<int>(card_.item), card_.count);
    PlayerManager::SaveChoiceLoginScratchIndex(_index);
    // After a first scratch this is false, and together with the saved index it makes Init show
    // the card open following a restart.
    const bool usedMovieBonus = LoginBonus::IsUsedMovieBonus();
    PlayerManager::SaveIsLoginScratchSuccessfully(usedMovieBonus);
    if (usedMovieBonus) {
        PlayerManager::SaveIsLoginScratchMovieCompleted(false);
    }
    CommonManager::SaveGetLoginBonusLastDate(false);
    if (_openedCallback) {
        _openedCallback();
    }
}

void ScratchItem::NonItemOpen(bool isOpen, Action callback) {
    // A card skipped here does not run its callback either, so a caller cannot count on one
    // callback per card.
    if (!isOpen || scratched_ || IsCoverClear()) {
        return;
    }
    FadeCover(std::move(callback));
}

void ScratchItem::Opened() {
    if (_scratchTapArea) {
        engine::Color cover = _scratchTapArea->GetColor();
        cover.a = 0.0f;
        _scratchTapArea->SetColor(cover);
    }
}

bool ScratchItem::IsCoverClear() const {
    return !_scratchTapArea || _scratchTapArea->GetColor().a <= 0.0f;
}

} // namespace game
