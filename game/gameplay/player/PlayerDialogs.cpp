#include "game/gameplay/player/PlayerDialogs.h"

#include "game/framework/ArrowHand.h"
#include "game/framework/AudioManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Constant.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/DialogManager.h"
#include "game/framework/ScreenManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/player/VoiceCheckContent.h"

#include "engine/assets/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

#include <any>
#include <memory>

namespace game {
namespace {

constexpr float kShopFade = 0.1f;
constexpr const char* kShowShopTab = "ShowTab";
constexpr int kShopPermanentTab = 1;

void Enable(DialogManager& dialog, const char* positionType, bool on) {
    if (BaseButton* button = dialog.GetButton(positionType)) {
        if (auto* b = button->GetGameObject()->GetComponent<engine::Button>()) {
            b->SetInteractable(on);
        }
    }
}

void SetTitleAndText(DialogManager& dialog, std::string_view title, std::string_view text) {
    if (engine::Text* t = dialog.TxtTitle()) {
        t->SetText(std::string(title));
    }
    if (engine::Text* t = dialog.GetText(0)) {
        t->SetText(std::string(text));
    }
}

void ToShop() {
    if (ScreenManager::IsExist()) {
        ScreenManager::Instance()->Change(ScreenState::Shop, Transition::Fade, kShopFade, false);
    }
}

// The sale's offer opens the shop on its permanent tab, where the box is;
// the shop takes the tab as the message "ShowTab" with its number.
void ToShopPermanentTab() {
    if (!ScreenManager::IsExist()) {
        return;
    }
    ScreenManager* screens = ScreenManager::Instance();
    if (screens->CurrentScreen() != ScreenState::Shop) {
        screens->Change(ScreenState::Shop, Transition::Fade, kShopFade, false);
    }
    if (engine::GameObject* shop = screens->Get<engine::GameObject>(ScreenState::Shop)) {
        shop->SendMessage(kShowShopTab, std::any(kShopPermanentTab));
    }
}

bool Open(const CommonManager::DialogRequest& request) {
    const bool opened = CommonManager::OpenDialog(request);
    if (!opened) {
        engine::Log::Error("dialog " + std::to_string(request.dialogNo) + " could not be opened");
    }
    return opened;
}

// The voice panel in the dialog's pictures area (or its body when it has none).
VoiceCheckContent* AddVoicePanel(DialogManager& dialog) {
    engine::GameObject* parent = dialog.Images() ? dialog.Images() : dialog.ImgDialogBase();
    engine::GameObject* object =
        parent ? engine::Templates::Instantiate(VoiceCheckContent::TemplatePath, parent) : nullptr;
    VoiceCheckContent* panel = object ? object->GetComponent<VoiceCheckContent>() : nullptr;
    if (!panel) {
        engine::Log::Error("voice check: no panel from " + std::string(VoiceCheckContent::TemplatePath));
    }
    return panel;
}

} // namespace

bool PlayerDialogs::ShowHomeHelpDialog(std::function<void()> closed) {
    PlayerManager::CloseHeartInDialogProperty().SetValue(false);
    struct State {
        engine::Handle<DialogManager> dialog;
        engine::Handle<ArrowHand> headerHand;
        engine::Handle<ArrowHand> dialogHand;
    };
    auto state = std::make_shared<State>();
    auto page = [state](int p) {
        PlayerManager::HomeHelpDialogPageProperty().SetValue(p);
        if (DialogManager* dialog = state->dialog.Get()) {
            SetTitleAndText(*dialog, Constant::HomeHelpTitle[p - 1], Constant::HomeHelpContents[p - 1]);
            Enable(*dialog, "LeftInDialog", p == 2);
            Enable(*dialog, "RightInDialog", p == 1);
            if (BaseButton* close = dialog->BtnClose()) {
                close->GetGameObject()->SetActive(p == 2);
            }
        }
        if (ArrowHand* hand = state->headerHand.Get()) {
            p == 1 ? hand->Active() : hand->Hide();
        }
        if (ArrowHand* hand = state->dialogHand.Get()) {
            p == 2 ? hand->Active() : hand->Hide();
        }
    };
    CommonManager::DialogRequest request;
    request.dialogNo = kHomeHelp;
    request.left = [page](const CommonManager::Closer&) { page(1); };
    request.right = [page](const CommonManager::Closer&) { page(2); };
    request.customize = [state, page, closed](DialogManager& dialog) {
        state->dialog = engine::Handle<DialogManager>(&dialog);
        dialog.AddAction(nullptr, nullptr, nullptr, [state, closed] {
            PlayerManager::CloseHeartInDialogProperty().SetValue(true);
            for (ArrowHand* hand : {state->headerHand.Get(), state->dialogHand.Get()}) {
                if (hand) {
                    hand->Destroy();
                }
            }
            if (closed) {
                closed();
            }
        });
        page(1);
    };
    state->headerHand = engine::Handle<ArrowHand>(ArrowHand::Create(ArrowHand::Place::Header));
    if (!Open(request)) {
        if (ArrowHand* hand = state->headerHand.Get()) {
            hand->Destroy();
        }
        PlayerManager::CloseHeartInDialogProperty().SetValue(true);
        return false;
    }
    state->dialogHand = engine::Handle<ArrowHand>(ArrowHand::Create(ArrowHand::Place::InHomeHelpDialog));
    page(1);
    return true;
}

bool PlayerDialogs::IsLostHeartBrowsed() {
    return CommonManager::IsBrowsedDialog(kLostHeartName, nullptr);
}

bool PlayerDialogs::ShowLostHeartDialog() {
    auto dialogRef = std::make_shared<engine::Handle<DialogManager>>();
    auto page = [dialogRef](int p) {
        DialogManager* dialog = dialogRef->Get();
        if (!dialog) {
            return;
        }
        SetTitleAndText(*dialog, Constant::LostHeartTitle[p - 1], Constant::LostHeartContents[p - 1]);
        Enable(*dialog, "LeftInDialog", p == 2);
        Enable(*dialog, "RightInDialog", p == 1);
        if (BaseButton* center = dialog->GetButton("CenterInDialog")) {
            center->GetGameObject()->SetActive(p == 2);
        }
        if (BaseButton* close = dialog->BtnClose()) {
            close->GetGameObject()->SetActive(p == 2);
        }
    };
    CommonManager::DialogRequest request;
    request.dialogNo = kLostHeart;
    request.left = [page](const CommonManager::Closer&) { page(1); };
    request.right = [page](const CommonManager::Closer&) { page(2); };
    request.center = [](const CommonManager::Closer& close) { close(ToShop, false); };
    request.customize = [dialogRef, page](DialogManager& dialog) {
        *dialogRef = engine::Handle<DialogManager>(&dialog);
        page(1);
    };
    if (!Open(request)) {
        return false;
    }
    CommonManager::SaveDialogBrowsed(kLostHeartName, nullptr, true);
    return true;
}

bool PlayerDialogs::CanShowTimeSaleDialog(ScreenState screen) {
    if (!PlayerManager::IsTimeSale()) {
        return false;
    }
    const std::string option = EnumToName(screen);
    if (CommonManager::IsBrowsedDialog(kTimeSaleName, &option)) {
        return false;
    }
    if (screen == ScreenState::Shop) {
        const std::string home = EnumToName(ScreenState::Home);
        return !CommonManager::IsBrowsedDialog(kTimeSaleName, &home);
    }
    if (screen == ScreenState::Home) {
        const long long left =
            CommonManager::GetTimeSaleEndDateTime().SecondsSince(DateTimeServer::GetNowTime());
        return left <= kTimeSaleHomeSeconds;
    }
    return false;
}

std::string PlayerDialogs::TimeSaleLeftText(long long seconds) {
    if (seconds >= 3600) {
        return "剩下" + std::to_string(seconds / 3600) + "小時";
    }
    if (seconds >= 60) {
        return "剩下" + std::to_string(seconds / 60) + "分";
    }
    return "剩下" + std::to_string(seconds) + "秒";
}

bool PlayerDialogs::ShowTimeSaleDialog(ScreenState screen) {
    const long long left = CommonManager::GetTimeSaleEndDateTime().SecondsSince(DateTimeServer::GetNowTime());
    CommonManager::DialogRequest request;
    request.dialogNo = kTimeSale;
    request.center = [](const CommonManager::Closer& close) { close(ToShopPermanentTab, false); };
    request.customize = [left](DialogManager& dialog) {
        if (engine::Text* text = dialog.GetText(0)) {
            text->SetText(TimeSaleLeftText(std::max(0LL, left)));
        }
    };
    if (!Open(request)) {
        return false;
    }
    const std::string option = EnumToName(screen);
    CommonManager::SaveDialogBrowsed(kTimeSaleName, &option, true);
    return true;
}

bool PlayerDialogs::ShowVoiceCheckDialog(std::function<void()> action) {
    CommonManager::DialogRequest request;
    request.dialogNo = kVoiceCheckConfirm;
    request.left = [action](const CommonManager::Closer& close) {
        close(
            [action] {
                PlayerManager::SaveVoiceCheckFinish(true);
                if (action) {
                    action();
                }
            },
            false);
    };
    request.right = [action](const CommonManager::Closer& close) {
        close([action] { ShowVoiceCheckDetailDialog(action); }, true);
    };
    if (!Open(request)) {
        // Nothing can be asked: the check counts as skipped so the show chain goes on.
        PlayerManager::SaveVoiceCheckFinish(true);
        if (action) {
            action();
        }
        return false;
    }
    return true;
}

bool PlayerDialogs::ShowVoiceCheckDetailDialog(std::function<void()> action) {
    AudioManager::Instance()->StopResetBgm();
    auto finish = [action] {
        AudioManager::Instance()->PlayBgm("Sounds/game", true);
        CommonManager::DialogRequest done;
        done.dialogNo = kVoiceCheckFinish;
        done.left = [action](const CommonManager::Closer& close) {
            close([action] { ShowVoiceCheckDetailDialog(action); }, true);
        };
        done.right = [action](const CommonManager::Closer& close) {
            close(
                [action] {
                    PlayerManager::SaveVoiceCheckFinish(true);
                    if (action) {
                        action();
                    }
                },
                false);
        };
        if (!Open(done)) {
            PlayerManager::SaveVoiceCheckFinish(true);
            if (action) {
                action();
            }
        }
    };
    CommonManager::DialogRequest request;
    request.dialogNo = kVoiceCheckDetail;
    request.customize = [finish](DialogManager& dialog) {
        engine::Handle<VoiceCheckContent> panel(AddVoicePanel(dialog));
        BaseButton* prev = dialog.GetButton("LeftInDialog");
        BaseButton* next = dialog.GetButton("RightInDialog");
        engine::Handle<BaseButton> prevHandle(prev);
        engine::Handle<BaseButton> nextHandle(next);
        auto turn = [panel, prevHandle, nextHandle](VoiceCheckContent::VoiceCheckButtonType type) {
            if (panel) {
                panel->SetDialog(type, prevHandle.Get(), nextHandle.Get());
            }
        };
        if (panel) {
            panel->SetDialog(VoiceCheckContent::VoiceCheckButtonType::None, prev, next);
        }
        dialog.AddAction(
            nullptr, [turn] { turn(VoiceCheckContent::VoiceCheckButtonType::Prev); },
            [turn] { turn(VoiceCheckContent::VoiceCheckButtonType::Next); },
            [finish] {
                AudioManager::Instance()->StopVoice();
                finish();
            });
    };
    if (!Open(request)) {
        finish();
        return false;
    }
    return true;
}

} // namespace game
