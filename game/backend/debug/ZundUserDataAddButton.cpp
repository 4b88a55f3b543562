/*
 * Makes a button that shows the name of an item or a point kind and, when clicked, passes that
 * choice to DebugTools as a test gift. The creator calls SetView right after instantiating the
 * template; SetView stores the two numbers that Add reads at click time, so both methods must
 * agree on -1 as the mark for an item.
 */
#include "game/backend/debug/ZundUserDataAddButton.h"

#include "game/backend/ZundManager.h"
#include "game/backend/debug/DebugTools.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void ZundUserDataAddButton::BindFields(engine::FieldBinder& b) {
    b.Bind("_btn", _btn);
    b.Bind("_txtName", _txtName);
}

void ZundUserDataAddButton::SetView(int enumPoint, int enumItem) {
    _enumPoint = enumPoint;
    _enumItem = enumItem;
    ZundManager& client = *ZundManager::Instance();
    std::string name;
    // A point number is an index into the catalogue. One outside it, such as 5 with five kinds,
    // leaves the name empty.
    if (enumPoint == -1) {
        name = client.GetItem(static_cast<Zund::Item>(enumItem)).Name;
    } else if (enumPoint >= 0 && static_cast<std::size_t>(enumPoint) < client.PointCatalogue().size()) {
        name = client.PointCatalogue()[static_cast<std::size_t>(enumPoint)].Name;
    }
    if (_txtName) {
        _txtName->SetText(name);
    }
    if (_btn) {
        // SetView may run again on the same button; without clearing, one click would then add two
        // gifts.
        _btn->OnClick().RemoveAllListeners();
        _btn->OnClick().AddListener(*this, [this] { Add(); });
    }
}

void ZundUserDataAddButton::Add() {
    if (_enumPoint == -1) {
        DebugTools::AddTestGift(false, _enumItem);
    } else {
        DebugTools::AddTestGift(true, _enumPoint);
    }
}

ZundUserDataAddButton* ZundUserDataAddButtonCreator::CreatButton(int enumPoint, int enumItem,
                                                                 engine::GameObject* parent) {
    engine::GameObject* object = engine::Templates::Instantiate(ZundUserDataAddButton::kTemplate, parent);
    auto* button = object ? object->GetComponent<ZundUserDataAddButton>() : nullptr;
    if (button) {
        button->SetView(enumPoint, enumItem);
    }
    return button;
}

} // namespace game
