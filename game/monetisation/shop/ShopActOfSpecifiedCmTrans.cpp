/*
 * On start, looks up the BaseButton on its own object and, when there is one, makes a click open
 * the shop indication dialog for ZundManager::GameInfoKeyActOfSpecifiedCmTrans.
 */
#include "game/monetisation/shop/ShopActOfSpecifiedCmTrans.h"

#include "game/backend/ZundManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"

#include "engine/core/GameObject.h"

namespace game {

void ShopActOfSpecifiedCmTrans::Start() {
    _btn = engine::Handle<BaseButton>(GetGameObject()->GetComponent<BaseButton>());
    if (BaseButton* button = _btn.Get()) {
        button->OnClick(
            [] { CommonManager::ShowShopIndicationDialog(ZundManager::GameInfoKeyActOfSpecifiedCmTrans); },
            100);
    }
}

} // namespace game
