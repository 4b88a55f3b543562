/*
 * Drives the transfer dialog as a set of panels of which the button handlers and notification
 * handlers show one and hide another. A button handler starts a request in ZundInheritance; the
 * outcome mostly comes back as a named notification, while the request's own continuation mainly
 * releases _isConnecting. That flag is the lock shared by the steps: it is raised before a request
 * and blocks further choices, sends, receives and closing. _actionType remembers the chosen
 * branch, 0 for send and 1 for receive, because both pass through the same rules panel. A
 * successful receive runs straight on into Complete and ends at the title.
 */
#include "game/backend/transfer/InheritanceDialog.h"

#include "game/backend/ZundManager.h"
#include "game/backend/transfer/ZundInheritance.h"
#include "game/framework/AudioManager.h"
#include "game/framework/Common.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DialogManager.h"
#include "game/framework/NotificationCenter.h"
#include "game/framework/SaveKey.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/INotifications.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"

namespace game {

namespace {

// Awake and Start and OnDestroy all walk this list. A name added here also needs its own branch in
// Awake, because the last branch there takes whatever is left and would treat it as
// ErrorUserMissing.
constexpr const char* kNotifications[] = {
    "AddInheritance",       "ErrorInheritance", "ErrorConnect",    "ReceiveInheritanceData",
    "ReceiveErrorSameUser", "ErrorCodeMissing", "ErrorUserMissing"};

void PlaySE(const std::string& name) {
    AudioManager::Instance()->PlaySEOneShot(name, nullptr, false);
}

// A missing button just gets no listener, so Start can wire its whole list without testing each
// handle.
void OnClick(const engine::Handle<engine::Button>& button, engine::Component& owner,
             std::function<void()> action) {
    if (button) {
        button->OnClick().AddListener(owner, std::move(action));
    }
}

} // namespace

// The strings are the names the binder is asked for, so they change together with the template.
// The other methods test a handle before using it and skip the element when it is empty.
void InheritanceDialog::BindFields(engine::FieldBinder& b) {
    b.Bind("_btnClose", _btnClose);
    b.Bind("_txtTitle", _txtTitle);
    b.Bind("_choices", _choices);
    b.Bind("_btnChoiceSend", _btnChoiceSend);
    b.Bind("_btnChoiceReceive", _btnChoiceReceive);
    b.Bind("_btnChoiceRestore", _btnChoiceRestore);
    b.Bind("_rules", _rules);
    b.Bind("_btnRuleYes", _btnRuleYes);
    b.Bind("_btnRuleNo", _btnRuleNo);
    b.Bind("_sends", _sends);
    b.Bind("_btnSend", _btnSend);
    b.Bind("_sendComplete", _sendComplete);
    b.Bind("_txtClientUserId", _txtClientUserId);
    b.Bind("_txtClientPassword", _txtClientPassword);
    b.Bind("_txtTimeLimit", _txtTimeLimit);
    b.Bind("_sendFailed", _sendFailed);
    b.Bind("_btnSendFailedRetry", _btnSendFailedRetry);
    b.Bind("_receives", _receives);
    b.Bind("_txtReceiveMessage", _txtReceiveMessage);
    b.Bind("_inputFieldUserId", _inputFieldUserId);
    b.Bind("_inputFieldPassword", _inputFieldPassword);
    b.Bind("_btnReceive", _btnReceive);
    b.Bind("_txtReceiveAlert", _txtReceiveAlert);
    b.Bind("_txtReceiveErrorConnect", _txtReceiveErrorConnect);
    b.Bind("_txtReceiveErrorDifferentPlatform", _txtReceiveErrorDifferentPlatform);
    b.Bind("_receiveErrorSameUser", _receiveErrorSameUser);
    b.Bind("_receiveComplete", _receiveComplete);
    b.Bind("_txtReceiving", _txtReceiving);
    b.Bind("_txtReceiveComplete", _txtReceiveComplete);
    b.Bind("_txtCompleteFailed", _txtCompleteFailed);
    b.Bind("_btnCompleteRetry", _btnCompleteRetry);
}

void InheritanceDialog::Show(const engine::Handle<engine::GameObject>& panel, bool shown) {
    if (panel) {
        panel->SetActive(shown);
    }
}

// A missing panel counts as hidden, which sends ErrorConnect and OnClose down their other
// branches.
bool InheritanceDialog::IsShown(const engine::Handle<engine::GameObject>& panel) {
    return panel && panel->ActiveSelf();
}

void InheritanceDialog::Awake() {
    for (const char* name : kNotifications) {
        const std::string n = name;
        // One handler is registered per name. The lambda captures n by value because the loop
        // variable is gone by the time a message arrives.
        RegisterMessage(n, [this, n] {
            if (n == "AddInheritance") {
                AddInheritance();
            } else if (n == "ErrorInheritance") {
                ErrorInheritance();
            } else if (n == "ErrorConnect") {
                ErrorConnect();
            } else if (n == "ReceiveInheritanceData") {
                ReceiveInheritanceData();
            } else if (n == "ReceiveErrorSameUser") {
                ReceiveErrorSameUser();
            } else if (n == "ErrorCodeMissing") {
                ErrorCodeMissing();
            } else {
                ErrorUserMissing();
            }
        });
    }
}

void InheritanceDialog::Start() {
    // Asks whether this device's issued password has already been used elsewhere. If so, the check
    // wipes the save and the user key, and the empty key is how the continuation learns of it. The
    // continuation captures nothing from the dialog, so it may run after the dialog is gone.
    ZundInheritance::CheckInheritancedRequest(
        [] {
            if (ZundManager::Instance()->GetUserKey().empty()) {
                // This device's data was moved away and wiped.
                engine::SceneManager::LoadScene("ZundTitleScene");
            }
        },
        false, true, true);
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const char* name : kNotifications) {
        // Awake has already registered a handler for each name, so a notification arriving from
        // here on finds one.
        center->AddObserver(this, name);
    }
    if (_btnChoiceRestore) {
        _btnChoiceRestore->GetGameObject()->SetActive(false);
    }
    SetTitle("データの引継ぎ", TitleType::BigDialog);
    if (_txtReceiveMessage) {
        _txtReceiveMessage->GetGameObject()->SetActive(true);
    }
    OnClick(_btnChoiceSend, *this, [this] { OnChoiceSend(); });
    OnClick(_btnChoiceReceive, *this, [this] { OnChoiceReceive(); });
    OnClick(_btnRuleYes, *this, [this] { OnRuleYes(); });
    OnClick(_btnRuleNo, *this, [this] { OnRuleNo(); });
    OnClick(_btnSend, *this, [this] { OnSend(); });
    OnClick(_btnSendFailedRetry, *this, [this] { OnRetry(); });
    OnClick(_btnReceive, *this, [this] { OnReceive(); });
    OnClick(_btnClose, *this, [this] { OnClose(); });
    OnClick(_btnCompleteRetry, *this, [this] { Complete(); });
    Reset();
    PlaySE("Sounds/se_ui_button1");
}

// Mirrors the AddObserver loop in Start; without it the center would still list a destroyed dialog
// as observer.
void InheritanceDialog::OnDestroy() {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const char* name : kNotifications) {
        center->RemoveObserver(this, name);
    }
}

// Brings the dialog back to its first panel with empty input and the lock released. _txtReceiving
// and _txtReceiveComplete are not in the list because ReceiveInheritanceData sets both itself.
void InheritanceDialog::Reset() {
    if (_inputFieldUserId) {
        _inputFieldUserId->SetText("");
    }
    if (_inputFieldPassword) {
        _inputFieldPassword->SetText("");
    }
    _isConnecting = false;
    Show(_choices, true);
    for (auto* panel : {&_rules, &_sends, &_sendComplete, &_sendFailed, &_receives, &_receiveComplete,
                        &_txtReceiveAlert, &_txtReceiveErrorDifferentPlatform, &_txtReceiveErrorConnect,
                        &_receiveErrorSameUser, &_txtCompleteFailed}) {
        Show(*panel, false);
    }
    if (_btnCompleteRetry) {
        _btnCompleteRetry->GetGameObject()->SetActive(false);
    }
}

// Only the height follows the type: BigDialog puts the title at y 496 and SmallDialog at 341,
// while x keeps the value from the template.
void InheritanceDialog::SetTitle(const std::string& text, TitleType type) {
    if (!_txtTitle) {
        return;
    }
    _txtTitle->SetText(text);
    if (auto* rect = _txtTitle->GetGameObject()->GetComponent<engine::RectTransform>()) {
        engine::Vector2 pos = rect->AnchoredPosition();
        pos.y = type == TitleType::BigDialog ? kBigTitleY : kSmallTitleY;
        rect->SetAnchoredPosition(pos);
    }
}

void InheritanceDialog::OnChoiceSend() {
    if (_isConnecting) {
        return;
    }
    // Raised before the call because the continuation can run inside it: with no issued password
    // the request is skipped and the continuation runs at once. Raising it afterwards would leave
    // the dialog locked.
    _isConnecting = true;
    // A handle rather than this, since the reply may come after the dialog is destroyed; the
    // lambdas test it before touching a member.
    engine::Handle<InheritanceDialog> self(this);
    ZundInheritance::DataSaveInPreparationSwitchRequest(
        [self] {
            if (!self) {
                return;
            }
            self->_isConnecting = false;
            self->_actionType = 0;
            Show(self->_choices, false);
            self->SetTitle("引き継ぎに関する注意", TitleType::SmallDialog);
            Show(self->_rules, true);
            PlaySE("Sounds/se_ui_button1");
        },
        true,
        // A refused switch leaves the first panel usable.
        [self] {
            if (self) {
                self->_isConnecting = false;
            }
        });
}

void InheritanceDialog::OnChoiceReceive() {
    if (_isConnecting) {
        return;
    }
    // Receiving needs no preparation request, so the rules panel opens at once. The 1 also tells
    // OnClose that there is no preparation state to take back.
    _actionType = 1;
    Show(_choices, false);
    SetTitle("引き継ぎに関する注意", TitleType::SmallDialog);
    Show(_rules, true);
    PlaySE("Sounds/se_ui_button1");
}

void InheritanceDialog::OnRuleYes() {
    Show(_rules, false);
    if (_actionType == 1) {
        SetTitle("引継ぎコード入力", TitleType::BigDialog);
        Show(_receives, true);
    } else {
        SetTitle("データの保存", TitleType::SmallDialog);
        Show(_sends, true);
        if (_btnSend) {
            _btnSend->GetGameObject()->SetActive(true);
        }
    }
    PlaySE("Sounds/se_ui_button1");
}

void InheritanceDialog::OnRuleNo() {
    Close();
}

void InheritanceDialog::OnSend() {
    if (_isConnecting) {
        return;
    }
    if (_btnSend) {
        // Hidden for the length of the upload; OnRetry and OnRuleYes show it again.
        _btnSend->GetGameObject()->SetActive(false);
    }
    _isConnecting = true;
    // A first issue can be uploaded directly. If a password was issued before, another device may
    // have used it meanwhile, so that is checked first: an empty user key afterwards means the
    // save here was wiped, and the dialog leaves for the title instead of uploading.
    if (!ZundInheritance::IsIssuedInheritancePassword()) {
        Send();
        return;
    }
    engine::Handle<InheritanceDialog> self(this);
    ZundInheritance::CheckInheritancedRequest(
        [self] {
            if (ZundManager::Instance()->GetUserKey().empty()) {
                CommonManager::TitleBack();
                return;
            }
            if (self) {
                self->Send();
            }
        },
        false, true, true);
}

// The continuation only releases the lock. Which panel follows is decided by AddInheritance,
// ErrorInheritance or ErrorConnect, so a new outcome of the upload needs a notification, not more
// code here.
void InheritanceDialog::Send() {
    engine::Handle<InheritanceDialog> self(this);
    ZundInheritance::SendSaveData(
        [self] {
            if (self) {
                self->_isConnecting = false;
            }
        },
        false, ZundManager::DATA_BACK_UP_TYPE_INHERITANCE_CODE_ISSUANCE);
}

void InheritanceDialog::AddInheritance() {
    _isConnecting = false;
    if (_txtClientUserId) {
        _txtClientUserId->SetText(ZundManager::Instance()->GetUserKey());
    }
    if (_txtClientPassword) {
        _txtClientPassword->SetText(ZundInheritance::IssuedPassword());
    }
    if (_txtTimeLimit) {
        // The end of validity is the issue time plus the game's inheritance_period in days. For
        // example, an issue at 2019-05-20 00:00:00 with a period of 7 shows 2019年05月27日 00時00分. If
        // the time cannot be parsed or the period is absent or not an integer, the text keeps "-".
        std::string until = "-";
        ZundManager& client = *ZundManager::Instance();
        std::optional<engine::DateTime> issued = engine::DateTime::Parse(ZundInheritance::IssuedAt());
        // Without a game record the period is unknown: the date is left out rather than guessed.
        if (issued && client.HasGame()) {
            const nlohmann::json* game = client.GetGame();
            const auto period = game ? game->find("inheritance_period") : nlohmann::json::const_iterator();
            // game is tested first, so the placeholder iterator made for a null game is neither
            // compared nor read.
            if (game && period != game->end() && period->is_number_integer()) {
                until = issued->AddDays(period->get<int>()).ToString("yyyy年MM月dd日 HH時mm分");
            }
        }
        _txtTimeLimit->SetText("※この引継ぎデータは\n【" + until +
                               "】まで有効です\n\u3000期間中に引継ぎを行なってください");
    }
    SetTitle("データの保存", TitleType::BigDialog);
    Show(_sends, false);
    Show(_sendFailed, false);
    Show(_sendComplete, true);
}

void InheritanceDialog::ErrorInheritance() {
    _isConnecting = false;
    Show(_sends, false);
    Show(_sendFailed, true);
}

// The same notification serves both branches, so the visible panel tells what failed. During an
// upload the send panel gives way to the failure panel with its retry button; otherwise, outside
// the completion, a connection message is added and the current panel stays.
void InheritanceDialog::ErrorConnect() {
    _isConnecting = false;
    if (IsShown(_sends)) {
        Show(_sends, false);
        Show(_sendFailed, true);
    } else if (IsShown(_receiveComplete)) {
        // The completion's failure is reported by its own continuation.
    } else {
        Show(_txtReceiveErrorConnect, true);
    }
}

// Sends nothing by itself: it restores the send panel and the button that OnSend had hidden, and
// the player presses that again.
void InheritanceDialog::OnRetry() {
    Show(_sends, true);
    if (_btnSend) {
        _btnSend->GetGameObject()->SetActive(true);
    }
    Show(_sendFailed, false);
}

void InheritanceDialog::OnReceive() {
    if (_isConnecting) {
        return;
    }
    // A missing input field reads as empty text. Both texts must pass IsEiSuuji before anything is
    // sent; otherwise only the alert appears and the lock stays open for another try.
    const std::string id = _inputFieldUserId ? _inputFieldUserId->GetText() : std::string();
    const std::string password = _inputFieldPassword ? _inputFieldPassword->GetText() : std::string();
    if (!Common::IsEiSuuji(id) || !Common::IsEiSuuji(password)) {
        Show(_txtReceiveAlert, true);
        return;
    }
    Show(_txtReceiveAlert, false);
    Show(_txtReceiveErrorConnect, false);
    _isConnecting = true;
    engine::Handle<InheritanceDialog> self(this);
    ZundInheritance::SendReceiveRequest(
        [self] {
            // If the completion panel is already up, Complete has taken over the lock for its own
            // request, and clearing it here would release it while that request is still running.
            if (self && !IsShown(self->_receiveComplete)) {
                self->_isConnecting = false;
            }
        },
        false, id, password);
}

void InheritanceDialog::ReceiveErrorSameUser() {
    _isConnecting = false;
    Show(_receives, false);
    Show(_receiveErrorSameUser, true);
    SetTitle("引継ぎコード入力", TitleType::SmallDialog);
}

// An unknown code, like an unknown user below, raises the same alert as badly formed input. The
// input panel stays open, so the texts can be corrected and sent again.
void InheritanceDialog::ErrorCodeMissing() {
    Show(_txtReceiveAlert, true);
    _isConnecting = false;
}

void InheritanceDialog::ErrorUserMissing() {
    Show(_txtReceiveAlert, true);
    _isConnecting = false;
}

void InheritanceDialog::ReceiveInheritanceData() {
    // The received files are already installed when this arrives, so there is no going back to the
    // old state. Hiding the close button keeps the player in the flow until the completion is
    // confirmed or sent again.
    if (_btnClose) {
        _btnClose->GetGameObject()->SetActive(false);
    }
    GameServices::Get<INotifications>().CancelAll();
    Show(_receives, false);
    Show(_receiveComplete, true);
    Show(_txtReceiving, true);
    Show(_txtReceiveComplete, false);
    SetTitle("データの引継ぎ中", TitleType::SmallDialog);
    Complete();
}

// Entered from ReceiveInheritanceData and again from the retry button. A retry can read the id and
// password from the preferences because they are kept until a completion is confirmed.
void InheritanceDialog::Complete() {
    _isConnecting = true;
    Show(_txtCompleteFailed, false);
    if (_btnCompleteRetry) {
        _btnCompleteRetry->GetGameObject()->SetActive(false);
    }
    engine::Handle<InheritanceDialog> self(this);
    ZundInheritance::SendCompleteRequest(
        [self](bool completed) {
            if (!self) {
                return;
            }
            self->_isConnecting = false;
            if (!completed) {
                // Not reported as done: the old device would stay a live copy.
                Show(self->_txtReceiving, false);
                Show(self->_txtCompleteFailed, true);
                if (self->_btnCompleteRetry) {
                    self->_btnCompleteRetry->GetGameObject()->SetActive(true);
                }
                return;
            }
            // Keeps the progress text up for 3.5 seconds before the success text and the title.
            // The handle is tested again inside, as the dialog may be destroyed during the wait.
            engine::TweenManager::Default().DelayedCall(
                *self, kTitleBackDelay,
                [self] {
                    if (!self) {
                        return;
                    }
                    Show(self->_txtReceiving, false);
                    Show(self->_txtReceiveComplete, true);
                    engine::Preferences& prefs = engine::Preferences::Instance();
                    prefs.SetInt(SaveKey::GetSaveKey(SaveKey::PlayerPrefs::zund_inheritance_complete), 1);
                    // Saved before TitleBack, so the completed transfer is on record before this
                    // scene is left.
                    prefs.Save();
                    CommonManager::TitleBack();
                },
                true);
        },
        false, ZundInheritance::ReceivedUserId(), ZundInheritance::ReceivedPassword());
}

void InheritanceDialog::OnClose() {
    if (_isConnecting) {
        return;
    }
    PlaySE("Sounds/se_ui_cancel");
    // After an install the loaded scene belongs to the old data, so closing leads to the title
    // instead of back to it.
    if (IsShown(_receiveComplete)) {
        CommonManager::TitleBack();
        return;
    }
    // Takes back the preparation state that OnChoiceSend switched on. _actionType is also 0 before
    // any choice, so the test of _choices tells an untouched dialog from a send in progress. No
    // continuation is given, and the dialog closes without waiting for the reply.
    if (_actionType == 0 && !IsShown(_choices)) {
        ZundInheritance::DataSaveInPreparationSwitchRequest(nullptr, false);
    }
    Close();
}

void InheritanceDialog::Close() {
    DialogManager::RunEndAnimation(GetGameObject(), nullptr);
}

// Returns null when the template cannot be instantiated or carries no InheritanceDialog, so a
// caller has to test the result. The object is activated last, after its component has been found
// and set up.
InheritanceDialog* InheritanceDialogCreator::CreateDialog(engine::GameObject* parent) {
    if (!parent) {
        engine::Canvas* canvas = Common::GetActiveSceneCanvas("UICanvas");
        parent = canvas ? canvas->GetGameObject() : nullptr;
    }
    engine::GameObject* dialog = engine::Templates::Instantiate(InheritanceDialog::kTemplate, parent);
    if (!dialog) {
        engine::Log::Error(std::string("transfer dialog cannot be made: ") + InheritanceDialog::kTemplate);
        return nullptr;
    }
    auto* component = dialog->GetComponent<InheritanceDialog>();
    if (!component) {
        return nullptr;
    }
    component->_inheritanceType = 0;
    dialog->SetActive(true);
    return component;
}

} // namespace game
