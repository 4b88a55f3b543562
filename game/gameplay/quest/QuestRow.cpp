/*
 * Fills the widgets of one row and keeps its id with cached clear and received flags; a setter
 * whose widget is unbound does nothing.
 */
#include "game/gameplay/quest/QuestRow.h"

#include "game/framework/BaseButton.h"
#include "game/framework/Utility.h"
#include "game/gameplay/quest/QuestManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void QuestRow::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_title", _title);
    binder.Bind("_count", _count);
    binder.Bind("_item", _item);
    binder.Bind("_btnGet", _btnGet);
}

// Reads the store once. A flag saved later does not reach the row, so the caller sets it here too
// or builds a new row.
void QuestRow::Init(int questID) {
    _questID = questID;
    _isReceived = QuestManager::IsReceived(questID);
}

void QuestRow::SetTitle(const std::string& title) {
    if (_title) {
        _title->SetText(title);
    }
}

void QuestRow::SetCount(const std::string& count) {
    if (_count) {
        _count->SetText(count);
    }
}

void QuestRow::SetImage(Zund::Item item) {
    if (!_item) {
        return;
    }
    const char* name = item == Zund::Item::Candy ? "pre_b" : item == Zund::Item::HintGlasses ? "pre_a" : "";
    Utility::SetImage(*_item, name, kAtlas);
}

// Has to be called after SetIsClear, which changes the flag but not the picture.
void QuestRow::SetButtonImage() {
    if (_btnGet) {
        _btnGet->SetImage(_isClear ? "pre_2" : "pre_1", kAtlas);
    }
}

void QuestRow::OnClick(std::function<void()> action) {
    if (_btnGet) {
        _btnGet->OnClick(std::move(action), 100);
    }
}

void QuestRow::HideButton() {
    if (_btnGet) {
        _btnGet->GetGameObject()->SetActive(false);
    }
}

} // namespace game
