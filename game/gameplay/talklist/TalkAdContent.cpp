/*
 * Fills the house-ad row of the chat list and places it among the other rows. Create and ChangeAd
 * both draw an entry from the inventory and hand it to Apply, which sets the texts, icon and link
 * and then draws a new position. The link is kept in the row, and a tap opens whichever one was
 * applied last.
 */
#include "game/gameplay/talklist/TalkAdContent.h"

#include "game/framework/BaseButton.h"
#include "game/framework/Constant.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/talklist/TalkAdPlacement.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/Services.h"
#include "platform/UrlFilter.h"

namespace game {

namespace {

constexpr double kTapSpanMilliSec = 100.0;

} // namespace

void TalkAdContent::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_btnAdLink", _btnAdLink);
    binder.Bind("_imgIcon", _imgIcon);
    binder.Bind("_txtAdTitle", _txtAdTitle);
    binder.Bind("_txtAdMessage", _txtAdMessage);
    binder.Bind("_txtHouseApp", _txtHouseApp);
}

std::string TalkAdContent::TextAdTitle() const {
    return _txtAdTitle ? _txtAdTitle->GetText() : std::string();
}

std::string TalkAdContent::TextAdMessage() const {
    return _txtAdMessage ? _txtAdMessage->GetText() : std::string();
}

TalkAdContent* TalkAdContent::Create(engine::GameObject* talkList) {
    // The entry checked here is the one shown: a row never shows the
    // template's placeholder with no link.
    auto pick = TalkAdInventory::GetAdInventory();
    if (!pick || !talkList) {
        return nullptr;
    }
    engine::GameObject* object = engine::Templates::Instantiate(TemplatePath, talkList);
    TalkAdContent* row = object ? object->GetComponent<TalkAdContent>() : nullptr;
    if (!row) {
        return nullptr;
    }
    row->Apply(*pick);
    // The callback holds a handle and tests it at tap time, so a tap that arrives after the row is
    // gone does nothing. It reads the link only then, which is why ChangeAd need not register the
    // button again.
    engine::Handle<TalkAdContent> self(row);
    if (row->_btnAdLink) {
        row->_btnAdLink->OnClick(
            [self] {
                if (self) {
                    self->OpenLink();
                }
            },
            kTapSpanMilliSec);
    }
    if (row->_txtHouseApp) {
        row->_txtHouseApp->SetText(std::string(Constant::TextHouseApp));
    }
    return row;
}

TalkAdContent* TalkAdContent::ChangeAd(TalkAdContent* talkAdContent) {
    if (!talkAdContent) {
        return nullptr;
    }
    auto pick = TalkAdInventory::GetAdInventory();
    // With nothing to draw, the row keeps its former ad and position. Null therefore means that
    // nothing changed, not that the row is gone.
    if (!pick) {
        return nullptr;
    }
    talkAdContent->Apply(*pick);
    return talkAdContent;
}

void TalkAdContent::Apply(const TalkAdInventory::Pick& pick) {
    if (_imgIcon) {
        _imgIcon->SetSprite(pick.icon);
    }
    if (_txtAdTitle) {
        _txtAdTitle->SetText(pick.title);
    }
    if (_txtAdMessage) {
        _txtAdMessage->SetText(pick.message);
    }
    _adLink = pick.link;
    RandomSort();
}

void TalkAdContent::OpenLink() {
    // The log gets the filtered form of the link, while the call below needs the full one.
    engine::Log::Info("広告遷移:" + platform::UrlFilter::ForLog(_adLink));
    platform::Services::Intents().OpenLink(_adLink);
}

void TalkAdContent::RandomSort() {
    engine::GameObject* list = GetGameObject()->Parent();
    if (!list) {
        return;
    }
    const int rowsAbove =
        TalkAdPlacement::DrawRowsAbove(CharacterManager::CharacterUnlockCountProperty().Value());
    // Inactive children are recorded too, and so is this row, so that an index in the vector
    // equals a sibling index. Children that are active, inactive and active give {true, false,
    // true}.
    std::vector<bool> active;
    for (engine::GameObject* child : list->Children()) {
        active.push_back(child->ActiveSelf());
    }
    const int position = TalkAdPlacement::Position(active, rowsAbove);
    // A negative position leaves the row where it is.
    if (position >= 0) {
        GetGameObject()->SetSiblingIndex(position);
    }
}

} // namespace game
