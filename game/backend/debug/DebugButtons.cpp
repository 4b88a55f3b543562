#include "game/backend/debug/DebugButtons.h"

#include "game/backend/ZundManager.h"
#include "game/backend/debug/DebugTools.h"
#include "game/backend/transfer/InheritanceDialog.h"
#include "game/framework/SceneNames.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

void OnClick(const engine::Handle<engine::Button>& button, engine::Component& owner,
             std::function<void()> action) {
    if (button) {
        button->OnClick().AddListener(owner, std::move(action));
    }
}

void SetLabel(const engine::Handle<engine::Button>& button, const std::string& text) {
    if (!button) {
        return;
    }
    if (auto* label = button->GetGameObject()->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(text);
    }
}

} // namespace

void DebugButtons::BindFields(engine::FieldBinder& b) {
    b.Bind("_btnOpen", _btnOpen);
    b.Bind("_buttons", _buttons);
    b.Bind("_btnTestDataReset", _btnTestDataReset);
    b.Bind("_btnTestPlayDataReset", _btnTestPlayDataReset);
    b.Bind("_btnInheritance", _btnInheritance);
    b.Bind("_btnUserDataInfo", _btnUserDataInfo);
    b.Bind("_btnDialogList", _btnDialogList);
    b.Bind("_btnTimeSaleStart", _btnTimeSaleStart);
    b.Bind("_btnPurchaseOnlyOnceReset", _btnPurchaseOnlyOnceReset);
    b.Bind("_btnAddCandy", _btnAddCandy);
    b.Bind("_btnAddHint", _btnAddHint);
    b.Bind("_info", _info);
    b.Bind("_txtInfo", _txtInfo);
}

void DebugButtons::Start() {
    OnClick(_btnOpen, *this, [this] { Toggle(); });
    OnClick(_btnTestDataReset, *this, [this] { Reset(true); });
    OnClick(_btnTestPlayDataReset, *this, [this] { Reset(false); });
    OnClick(_btnInheritance, *this, [] { InheritanceDialogCreator::CreateDialog(nullptr); });
    OnClick(_btnUserDataInfo, *this, [this] { ShowInfo(DebugTools::UserDataText()); });
    OnClick(_btnDialogList, *this, [this] {
        std::string text = "ダイアログ番号\n";
        for (int n : DebugTools::DialogNumbers()) {
            text += std::to_string(n) + " ";
        }
        ShowInfo(text);
    });
    OnClick(_btnTimeSaleStart, *this, [this] { SetLabel(_btnTimeSaleStart, DebugTools::ToggleTimeSale()); });
    OnClick(_btnPurchaseOnlyOnceReset, *this, [] { DebugTools::PurchaseOnlyOnceReset(); });
    OnClick(_btnAddCandy, *this, [this] {
        DebugTools::AddTestGift(false, static_cast<int>(Zund::Item::Candy));
        ShowInfo(DebugTools::UserDataText());
    });
    OnClick(_btnAddHint, *this, [this] {
        DebugTools::AddTestGift(false, static_cast<int>(Zund::Item::HintGlasses));
        ShowInfo(DebugTools::UserDataText());
    });
    SetLabel(_btnTimeSaleStart, DebugTools::TimeSaleLabel());
    if (_buttons) {
        _buttons->SetActive(false);
    }
    if (_info) {
        _info->SetActive(false);
    }
}

void DebugButtons::Toggle() {
    open_ = !open_;
    SetLabel(_btnOpen, open_ ? "Close" : "DEBUG");
    if (_buttons) {
        _buttons->SetActive(open_);
    }
    if (!open_ && _info) {
        _info->SetActive(false);
    }
}

void DebugButtons::ShowInfo(const std::string& text) {
    if (_txtInfo) {
        _txtInfo->SetText(text);
    }
    if (_info) {
        _info->SetActive(true);
    }
}

void DebugButtons::Reset(bool deletePreferences) {
    DebugTools::TestDataReset(deletePreferences);
    engine::SceneManager::LoadSceneAsync(SceneNames::Title);
}

} // namespace game
