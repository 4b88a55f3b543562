/*
 * Loads the player's backend user, then fills a panel with the user id, nickname and item counts.
 * Start wires the item counts and the buttons, then sends one of two load requests. Both lead to
 * AfterLoad, which runs the transfer check and turns any stored notice into the state line.
 * Refresh is the single place that writes the other labels, so count changes, a saved name and the
 * finished load all end there. Since replies may come after the scene has gone, the load callbacks
 * hold a handle to the controller and test it first.
 */
#include "app/BackendStageController.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/util/Preferences.h"
#include "game/backend/ZundManager.h"
#include "game/backend/debug/DebugButtons.h"
#include "game/backend/gift/GiftDialog.h"
#include "game/backend/transfer/InheritanceDialog.h"
#include "game/backend/transfer/ZundInheritance.h"
#include "game/framework/CommonManager.h"
#include "game/framework/SaveManager.h"
#include "game/gameplay/PlayerManager.h"

namespace app {

void BackendStageController::BindFields(engine::FieldBinder& b) {
    b.Bind("_txtUserId", _txtUserId);
    b.Bind("_txtUserKey", _txtUserKey);
    b.Bind("_txtName", _txtName);
    b.Bind("_txtCandy", _txtCandy);
    b.Bind("_txtHint", _txtHint);
    b.Bind("_txtState", _txtState);
    b.Bind("_inputName", _inputName);
    b.Bind("_btnSaveName", _btnSaveName);
    b.Bind("_btnTransfer", _btnTransfer);
    b.Bind("_btnGift", _btnGift);
}

void BackendStageController::Start() {
    // Instance() is dereferenced unchecked here and in Refresh, so the manager has to exist before
    // this component starts.
    game::ZundManager& client = *game::ZundManager::Instance();
    for (int item : {game::CommonManager::kItemCandy, game::CommonManager::kItemHintGlasses}) {
        // The new count is ignored because Refresh reads both counts again itself.
        game::CommonManager::ItemCountProperty(item).Subscribe(*this, [this](int) { Refresh(); });
    }
    if (_btnSaveName) {
        _btnSaveName->OnClick().AddListener(*this, [this] {
            // An empty input saves nothing, yet Refresh still runs, so the label goes on showing
            // the stored name.
            if (_inputName && !_inputName->GetText().empty()) {
                game::PlayerManager::SaveName(_inputName->GetText());
            }
            Refresh();
        });
    }
    if (_btnTransfer) {
        _btnTransfer->OnClick().AddListener(
            *this, [this] { game::InheritanceDialogCreator::CreateDialog(nullptr); });
    }
    if (_btnGift) {
        _btnGift->OnClick().AddListener(*this, [] { game::GiftDialogCreator::CreateDialog(nullptr); });
    }
    if (_txtState) {
        _txtState->SetText("連線中…");
    }
    // The button listeners are tied to this component through *this, but the load callback is not,
    // so it carries a handle to test instead of a bare pointer.
    engine::Handle<BackendStageController> self(this);
    auto loaded = [self] {
        if (self) {
            self->AfterLoad();
        }
    };
    // An empty key means no user has been made on this device yet, so one is requested; otherwise
    // the points of the existing user are loaded. Either way the same callback carries on.
    if (client.GetUserKey().empty()) {
        client.AddClientUser(loaded, false);
    } else {
        client.LoadPoint(loaded, false);
    }
}

// As the title after a load: the transfer check, then the notices of a transfer.
void BackendStageController::AfterLoad() {
    engine::Handle<BackendStageController> self(this);
    game::ZundInheritance::CheckInheritancedRequest(
        [self] {
            if (!self) {
                return;
            }
            game::SaveManager& store = game::SaveManager::Instance();
            engine::Preferences& prefs = engine::Preferences::Instance();
            const std::string completeKey =
                game::SaveKey::GetSaveKey(game::SaveKey::PlayerPrefs::zund_inheritance_complete);
            std::string state = "已連線";
            // The moved-away flag in the player save wins over the completion flag in the
            // preferences. Each is set back to 0 and saved once its text is chosen, so a notice
            // shows for one load. If both are 1, this load reports the move and the next one the
            // completion.
            if (store.GetInt(game::SaveKey::SaveFileName::player,
                             game::ZundManager::INHERITANCE_COMPLETED_AND_DATA_RESET, 0) == 1) {
                state = "此裝置的資料已移至其他裝置";
                store
                    .SetInt(game::SaveKey::SaveFileName::player,
                            game::ZundManager::INHERITANCE_COMPLETED_AND_DATA_RESET, 0)
                    .Save();
            } else if (prefs.GetInt(completeKey, 0) == 1) {
                state = "資料引繼完成";
                prefs.SetInt(completeKey, 0);
                prefs.Save();
            }
            if (self->_txtState) {
                self->_txtState->SetText(state);
            }
            // The testers' panel, as the title shows it while the debug gate is open.
            if (game::CommonManager::IsDebugBuild() &&
                !engine::GameObject::FindByName("UICanvas/DebugButtons(Clone)", true)) {
                // A second load in the same scene finds the panel by its clone name and adds no
                // other.
                engine::Templates::Instantiate(game::DebugButtons::kTemplate,
                                               engine::GameObject::FindWithTag("UICanvas"));
            }
            self->Refresh();
        },
        false, true, true);
}

void BackendStageController::Refresh() {
    game::ZundManager& client = *game::ZundManager::Instance();
    // Without a user the id line says so, while the key label is simply blanked.
    const std::string key = client.GetUserKey();
    if (_txtUserId) {
        _txtUserId->SetText(key.empty() ? "沒有使用者ID" : "使用者ID：" + key);
    }
    if (_txtUserKey) {
        _txtUserKey->SetText(key);
    }
    if (_txtName) {
        _txtName->SetText("暱稱：" + game::PlayerManager::Name());
    }
    if (_txtCandy) {
        _txtCandy->SetText(
            "糖果：" +
            std::to_string(game::CommonManager::ItemCountProperty(game::CommonManager::kItemCandy).Value()));
    }
    if (_txtHint) {
        _txtHint->SetText(
            "提示眼鏡：" +
            std::to_string(
                game::CommonManager::ItemCountProperty(game::CommonManager::kItemHintGlasses).Value()));
    }
}

} // namespace app
