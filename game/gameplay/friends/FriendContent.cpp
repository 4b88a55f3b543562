/*
 * Gives one friends row its behaviour: it attaches tap actions to the buttons and redraws the
 * gauge text, story buttons and favourite mark when told to. The row keeps no state of its own
 * beyond handles to its views, and Friend decides when each update is called. Views that are not
 * bound are skipped, so a row may lack some of them.
 */
#include "game/gameplay/friends/FriendContent.h"

#include "game/framework/StringExtension.h"
#include "game/framework/Utility.h"
#include "game/gameplay/friends/FriendGaugeText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Adds a listener with the row as its owner. An empty action is dropped here, because calling an
// empty std::function would throw on the first tap.
void Listen(const engine::Handle<engine::Button>& button, engine::Component& owner,
            FriendContent::Action action) {
    if (button && action) {
        button->OnClick().AddListener(owner, std::move(action));
    }
}

void SetButtonImage(const engine::Handle<engine::Button>& button, const char* name) {
    if (!button) {
        return;
    }
    if (auto* image = button->GetGameObject()->GetComponent<engine::Image>()) {
        Utility::SetImage(*image, name, "Friend");
    }
}

} // namespace

void FriendContent::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_btnCharaIcon", _btnCharaIcon);
    binder.Bind("_btnDateStory", _btnDateStory);
    binder.Bind("_btnAfterStory", _btnAfterStory);
    binder.Bind("_btnFavorite", _btnFavorite);
    binder.Bind("_txtCharaName", _txtCharaName);
    binder.Bind("_txtMaxLoveGauge", _txtMaxLoveGauge);
    binder.Bind("_imgBatchDateStory", _imgBatchDateStory);
    binder.Bind("_imgBatchAfterStory", _imgBatchAfterStory);
}

void FriendContent::OnTapCharaIcon(Action action) {
    Listen(_btnCharaIcon, *this, std::move(action));
}

void FriendContent::OnTapDateStory(Action action) {
    Listen(_btnDateStory, *this, std::move(action));
}

void FriendContent::OnTapAfterStory(Action action) {
    Listen(_btnAfterStory, *this, std::move(action));
}

void FriendContent::OnTapFavorite(Action action) {
    Listen(_btnFavorite, *this, std::move(action));
}

void FriendContent::UpdateMaxLoveGauge(float percent) {
    // A gauge of 0 or less gives no text, and the label keeps what it showed before.
    if (auto text = FriendGaugeText::Text(percent); text && _txtMaxLoveGauge) {
        _txtMaxLoveGauge->SetText(*text);
    }
}

// Works one way: true swaps in the button_end_date picture, false leaves the button as it is and
// does not lock it again.
void FriendContent::UnLockDateStory(bool unLock) {
    if (unLock) {
        SetButtonImage(_btnDateStory, "button_end_date");
    }
}

void FriendContent::UnLockAfterStory(bool unLock) {
    if (unLock) {
        SetButtonImage(_btnAfterStory, "button_end_after");
    }
}

void FriendContent::UpdateFavorite(bool fav) {
    if (!_btnFavorite) {
        return;
    }
    // The current favourite cannot be tapped again, so a tap picks another character.
    _btnFavorite->SetInteractable(!fav);
    if (auto* image = _btnFavorite->GetGameObject()->GetComponent<engine::Image>()) {
        image->SetColor(StringExtension::ToColor(fav ? kFavoriteColor : kNotFavoriteColor));
    }
}

} // namespace game
