/*
 * Builds the player's dialogs as DialogRequest values, each with a number, button callbacks and
 * often a customize callback that fills in texts and pictures, and hands them to CommonManager
 * through Open. A button callback gets a Closer and passes it the follow-up action, such as going
 * to the shop or opening the next dialog; callbacks that ignore the closer turn a page in the open
 * dialog. The paged dialogs share a handle to the dialog between their lambdas, because the
 * callbacks are made before the dialog exists. The voice check and review flows run the caller's
 * action even when a dialog cannot open, while the home help only returns false.
 */
#include "game/gameplay/player/PlayerDialogs.h"

#include "game/backend/ZundManager.h"
#include "game/framework/ArrowHand.h"
#include "game/framework/AudioManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Constant.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/DialogManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/Utility.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/overlay/Header.h"
#include "game/gameplay/overlay/UI.h"
#include "game/gameplay/overlay/UIManager.h"
#include "game/gameplay/player/VoiceCheckContent.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "platform/Services.h"

#include <any>
#include <memory>

namespace game {
namespace {

constexpr float kShopFade = 0.1f;
constexpr const char* kShowShopTab = "ShowTab";
constexpr int kShopPermanentTab = 1;

// Switches whether the button can be pressed, not whether it is visible. A dialog without a button
// at this position, or a button object without an engine::Button, is skipped.
void Enable(DialogManager& dialog, const char* positionType, bool on) {
    if (BaseButton* button = dialog.GetButton(positionType)) {
        if (auto* b = button->GetGameObject()->GetComponent<engine::Button>()) {
            b->SetInteractable(on);
        }
    }
}

// Text 0 is the body text in the paged dialogs. A missing title or text is skipped, so one page
// function can serve while parts of the definition are absent.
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
    // When the shop is already on screen the change is skipped and only the tab message is sent.
    if (screens->CurrentScreen() != ScreenState::Shop) {
        screens->Change(ScreenState::Shop, Transition::Fade, kShopFade, false);
    }
    if (engine::GameObject* shop = screens->Get<engine::GameObject>(ScreenState::Shop)) {
        // std::any keeps the exact type, so the receiver has to read the tab back as an int.
        shop->SendMessage(kShowShopTab, std::any(kShopPermanentTab));
    }
}

// The definition's own text used as a format.
void FormatText(engine::Text* text, const std::string& value0, const std::string& value1 = "") {
    // The current text is both the pattern and the target, so this works once per text: "{0} left"
    // with "3" becomes "3 left", and a second call would find no placeholder to fill.
    if (text) {
        text->SetText(engine::Format(text->GetText(), value0, value1));
    }
}

// Moves the given texts into a new text group placed at height y in the texts area.
void GroupTexts(DialogManager& dialog, std::initializer_list<int> indices, float y) {
    engine::GameObject* area = dialog.Texts();
    // Without a texts area or the group prefab the texts stay where the definition put them; the
    // dialog still works, only ungrouped.
    engine::GameObject* group =
        area ? engine::Templates::Instantiate(PlayerDialogs::kTextGroupTemplate, area) : nullptr;
    if (!group) {
        return;
    }
    group->GetTransform().SetLocalPosition({0.0f, y});
    for (int index : indices) {
        if (engine::Text* text = dialog.GetText(index)) {
            text->GetGameObject()->SetParent(group, false);
        }
    }
}

void SetItemPicture(DialogManager& dialog, Zund::Item item) {
    const std::string picture = PlayerDialogs::ItemPicture(item);
    // An item without a picture of its own yields an empty name, and the image then keeps what the
    // definition gave it.
    if (engine::Image* image = dialog.GetImage(0); image && !picture.empty()) {
        Utility::SetImage(*image, picture, "Shop", true);
    }
}

std::string UseItemDescription(Zund::Item item) {
    const int index = static_cast<int>(item);
    // The item's number is the index into the table, so both ends are checked before the cast to
    // an unsigned index. An item outside the table gets an empty string, which the callers set as
    // it is, leaving that text blank.
    if (index < 0 || index >= static_cast<int>(Constant::UseItemDescription.size())) {
        return "";
    }
    return std::string(Constant::UseItemDescription[static_cast<std::size_t>(index)]);
}

Header* FindHeader() {
    // UIManager::Get logs a warning for a missing overlay, so existence is asked first; a screen
    // without a header is a normal case here and gives null quietly.
    return UIManager::IsExistUI(UI::State::Header) ? UIManager::Get<Header>(UI::State::Header) : nullptr;
}

void SendOther(const char* content) {
    GameServices::Get<IAnalyticsDispatch>().Send(AnalyticsEvents::Other,
                                                 {{AnalyticsEvents::ParamContent, content}});
}

bool Open(const CommonManager::DialogRequest& request) {
    // The failure is logged here with the dialog's number, so callers only have to decide how
    // their flow goes on when this returns false.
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
    // A missing parent, a prefab that could not be made and a prefab without the component all end
    // in a null panel and the one log line below.
    VoiceCheckContent* panel = object ? object->GetComponent<VoiceCheckContent>() : nullptr;
    if (!panel) {
        engine::Log::Error("voice check: no panel from " + std::string(VoiceCheckContent::TemplatePath));
    }
    return panel;
}

} // namespace

std::string PlayerDialogs::ItemPicture(Zund::Item item) {
    switch (item) {
    case Zund::Item::Candy:
        return "item_candy";
    case Zund::Item::HintGlasses:
        return "icon_answer";
    default:
        return "";
    }
}

std::string PlayerDialogs::NotHaveItemName(const std::string& name) {
    return name == "Candy" ? "Candies" : name;
}

// Expects at least one item to be owned, because the count after use is owned - 1: with 3 owned,
// texts 0 and 1 are filled with 3 and 2. The count is read once, before opening, and captured by
// value. Nothing is taken from the player here; that is left to useAction.
bool PlayerDialogs::ShowUseItemDialog(Zund::Item item, std::function<void()> useAction) {
    const ZundManager::ItemData data = ZundManager::Instance()->GetItem(item);
    const int owned = ZundManager::Instance()->GetItemCount(item);
    CommonManager::DialogRequest request;
    request.dialogNo = kUseItem;
    request.title = engine::Format(Constant::UseItemConfirm, data.Name);
    request.left = [](const CommonManager::Closer& close) { close(nullptr, false); };
    // useAction is handed to the closer instead of being called here, so it does not run while the
    // dialog is still up. The left button passes null, so nothing follows it.
    request.right = [useAction](const CommonManager::Closer& close) { close(useAction, false); };
    request.customize = [item, owned](DialogManager& dialog) {
        SetItemPicture(dialog, item);
        FormatText(dialog.GetText(0), std::to_string(owned));
        FormatText(dialog.GetText(1), std::to_string(owned - 1));
        if (engine::Text* text = dialog.GetText(2)) {
            text->SetText(UseItemDescription(item));
        }
        GroupTexts(dialog, {0, 1}, kUseItemTextGroupY);
    };
    return Open(request);
}

// The text order differs from the use-item dialog: here text 0 is the description and text 1 the
// sentence with the item's name. The display name is worked out before opening, so the customize
// callback carries just a string and the item.
bool PlayerDialogs::ShowNotHaveItemDialog(Zund::Item item) {
    const ZundManager::ItemData data = ZundManager::Instance()->GetItem(item);
    CommonManager::DialogRequest request;
    request.dialogNo = kNotHaveItem;
    request.left = [](const CommonManager::Closer& close) { close(nullptr, false); };
    request.right = [](const CommonManager::Closer& close) { close(ToShop, false); };
    request.customize = [item, name = NotHaveItemName(data.Name)](DialogManager& dialog) {
        SetItemPicture(dialog, item);
        if (engine::Text* text = dialog.GetText(0)) {
            text->SetText(UseItemDescription(item));
        }
        if (engine::Text* text = dialog.GetText(1)) {
            text->SetText(engine::Format(Constant::NotHaveItem, name));
        }
    };
    return Open(request);
}

// CloseHeartInDialogProperty is false for as long as the help is up, and each way out has to set
// it back to true: the close action does so, and so does the branch for a failed open. The hands
// and the header's layer follow the same rule.
bool PlayerDialogs::ShowHomeHelpDialog(std::function<void()> closed) {
    PlayerManager::CloseHeartInDialogProperty().SetValue(false);
    // Shared by lambdas that are copied into the request and run after this function has returned,
    // hence the shared_ptr made below. It holds handles, not raw pointers, because the dialog,
    // header and hands can be destroyed while a callback still refers to them.
    struct State {
        engine::Handle<DialogManager> dialog;
        engine::Handle<Header> header;
        engine::Handle<ArrowHand> headerHand;
        engine::Handle<ArrowHand> dialogHand;
        int page = 1;
    };
    auto state = std::make_shared<State>();
    state->header = engine::Handle<Header>(FindHeader());
    // The header's hearts show above the dialog while page 1 points at them.
    auto headerInFront = [state](bool front) {
        if (Header* header = state->header.Get()) {
            front ? header->LayerToFront() : header->CancelLayerToFront();
        }
    };
    // p must be 1 or 2, since p - 1 indexes the title and contents tables. Page 1 enables only the
    // right button and shows the header hand; page 2 enables only the left button and shows the
    // hand in the dialog. The page is also published through HomeHelpDialogPageProperty, and
    // objects whose handle is empty are skipped.
    auto page = [state](int p) {
        state->page = p;
        PlayerManager::HomeHelpDialogPageProperty().SetValue(p);
        if (DialogManager* dialog = state->dialog.Get()) {
            SetTitleAndText(*dialog, Constant::HomeHelpTitle[p - 1], Constant::HomeHelpContents[p - 1]);
            Enable(*dialog, "LeftInDialog", p == 2);
            Enable(*dialog, "RightInDialog", p == 1);
            if (BaseButton* close = dialog->BtnClose(); close && p == 2) {
                close->GetGameObject()->SetActive(true);
            }
        }
        if (ArrowHand* hand = state->headerHand.Get()) {
            p == 1 ? hand->Active() : hand->Hide();
        }
        if (ArrowHand* hand = state->dialogHand.Get()) {
            p == 2 ? hand->Active() : hand->Hide();
        }
    };
    // The hands are created by this function before the dialog, so they are destroyed by it too,
    // on closing and on a failed open. A hand that was not created or has already gone gives null
    // and is passed over.
    auto destroyHands = [state] {
        for (ArrowHand* hand : {state->headerHand.Get(), state->dialogHand.Get()}) {
            if (hand) {
                hand->Destroy();
            }
        }
    };
    headerInFront(true);
    if (ArrowHand* hand = ArrowHand::Create(ArrowHand::Place::Header)) {
        state->headerHand = engine::Handle<ArrowHand>(hand);
        // Page 1 calls Active on this hand straight away, so its late entrance is made with alpha:
        // it is invisible for 0.75 seconds and then fully opaque. The delayed call goes through a
        // handle, as the help may be closed and the hand destroyed before that.
        hand->SetAlpha(0.0f);
        engine::TweenManager::Default().DelayedCall(*hand, kHeaderHandDelay, [handle = state->headerHand] {
            if (ArrowHand* h = handle.Get()) {
                h->SetAlpha(1.0f);
            }
        });
    }
    state->dialogHand = engine::Handle<ArrowHand>(ArrowHand::Create(ArrowHand::Place::InHomeHelpDialog));
    CommonManager::DialogRequest request;
    request.dialogNo = kHomeHelp;
    // Neither paging button calls its closer, so the dialog stays open. The header is raised only
    // for page 1, where the hand points at it, and lowered again on page 2.
    request.left = [page, headerInFront](const CommonManager::Closer&) {
        page(1);
        headerInFront(true);
    };
    request.right = [page, headerInFront](const CommonManager::Closer&) {
        page(2);
        headerInFront(false);
    };
    request.customize = [state, page, closed, headerInFront, destroyHands](DialogManager& dialog) {
        // Must be stored before page(1) below, because page finds the dialog's texts and buttons
        // through this handle and would leave them untouched while it is empty.
        state->dialog = engine::Handle<DialogManager>(&dialog);
        if (engine::Image* picture = dialog.GetImage(0)) {
            engine::Templates::Instantiate(kLayoutHeartsTemplate, picture->GetGameObject());
        }
        // Page 2 brings the close button; it stays when the player pages back.
        if (BaseButton* close = dialog.BtnClose()) {
            close->GetGameObject()->SetActive(false);
        }
        dialog.AddAction(nullptr, nullptr, nullptr, [state, closed, headerInFront, destroyHands] {
            // Turning to page 2 has already put the header back, so its layer is cancelled here
            // only when the help is closed from page 1.
            if (state->page == 1) {
                headerInFront(false);
            }
            PlayerManager::CloseHeartInDialogProperty().SetValue(true);
            destroyHands();
            // The caller's function comes last, when the property is restored and the hands are
            // gone, so it can start the next step from a tidy screen.
            if (closed) {
                closed();
            }
        });
        page(1);
    };
    // Undoes what was set up before opening. closed is not called on this path; the false result
    // tells the caller to carry on by itself, as the tutorial does.
    if (!Open(request)) {
        destroyHands();
        headerInFront(false);
        PlayerManager::CloseHeartInDialogProperty().SetValue(true);
        return false;
    }
    page(1);
    return true;
}

bool PlayerDialogs::IsLostHeartBrowsed() {
    // The null option means one record for the name alone, while the time-sale notice keeps one
    // record for each screen.
    return CommonManager::IsBrowsedDialog(kLostHeartName, nullptr);
}

// A two-page help that reuses one text and one image. The dialog handle is shared because page is
// copied into the button callbacks before the dialog exists; customize fills it in, and the copies
// then see the same dialog. As in the home help, p must be 1 or 2 to stay inside the tables.
bool PlayerDialogs::ShowLostHeartDialog() {
    auto dialogRef = std::make_shared<engine::Handle<DialogManager>>();
    auto page = [dialogRef](int p) {
        DialogManager* dialog = dialogRef->Get();
        if (!dialog) {
            return;
        }
        SetTitleAndText(*dialog, Constant::LostHeartTitle[p - 1], Constant::LostHeartContents[p - 1]);
        if (engine::Text* text = dialog->GetText(0)) {
            engine::Transform& transform = text->GetGameObject()->GetTransform();
            // Only the height changes between the pages, -110 on page 1 and -85 on page 2; x is
            // read back so that the definition's own value is kept.
            transform.SetLocalPosition(
                {transform.LocalPosition().x, p == 1 ? kLostHeartTextY1 : kLostHeartTextY2});
        }
        if (engine::Image* image = dialog->GetImage(0)) {
            Utility::SetImage(*image, p == 1 ? "item_candy" : "item_lifeup", "Shop", true);
        }
        Enable(*dialog, "LeftInDialog", p == 2);
        Enable(*dialog, "RightInDialog", p == 1);
        // The shop button and the close button are hidden on page 1, so the player has to turn to
        // page 2 before either can be used, and paging back hides them again.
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
    // Marked as seen only after a successful open, so a failed attempt does not use up the help.
    CommonManager::SaveDialogBrowsed(kLostHeartName, nullptr, true);
    return true;
}

// The sale must be running and the notice not yet seen on this screen. Home also waits until at
// most 14400 seconds, four hours, are left: 14401 gives false and 14400 gives true. Screens other
// than Shop and Home do not show it.
bool PlayerDialogs::CanShowTimeSaleDialog(ScreenState screen) {
    if (!PlayerManager::IsTimeSale()) {
        return false;
    }
    const std::string option = EnumToName(screen);
    if (CommonManager::IsBrowsedDialog(kTimeSaleName, &option)) {
        return false;
    }
    if (screen == ScreenState::Shop) {
        // A notice already seen at home also counts for the shop. The reverse does not hold: the
        // home check looks only at its own record.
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

// Whole division drops the remainder, so 7199 seconds read as 1 hour, 3599 as 59 minutes and 59 as
// 59 seconds. A negative value would fall through to the seconds text, so the caller clamps it
// first.
std::string PlayerDialogs::TimeSaleLeftText(long long seconds) {
    if (seconds >= 3600) {
        return "剩下" + std::to_string(seconds / 3600) + "小時";
    }
    if (seconds >= 60) {
        return "剩下" + std::to_string(seconds / 60) + "分";
    }
    return "剩下" + std::to_string(seconds) + "秒";
}

// Does not check whether the notice is due; that is what CanShowTimeSaleDialog is for. The time
// left is taken once, before opening, so the text does not count down while the dialog is up.
bool PlayerDialogs::ShowTimeSaleDialog(ScreenState screen) {
    const long long left = CommonManager::GetTimeSaleEndDateTime().SecondsSince(DateTimeServer::GetNowTime());
    CommonManager::DialogRequest request;
    request.dialogNo = kTimeSale;
    request.center = [](const CommonManager::Closer& close) { close(ToShopPermanentTab, false); };
    request.customize = [left](DialogManager& dialog) {
        if (engine::Text* text = dialog.GetText(0)) {
            // The clamp covers a sale that has just run out, which then reads as 0 seconds.
            text->SetText(TimeSaleLeftText(std::max(0LL, left)));
        }
    };
    if (!Open(request)) {
        return false;
    }
    // The record uses the same screen name that CanShowTimeSaleDialog looks up, so the two must
    // keep the same name and option.
    const std::string option = EnumToName(screen);
    CommonManager::SaveDialogBrowsed(kTimeSaleName, &option, true);
    return true;
}

// The left button ends the check at once: it is saved as finished and action runs. The right
// button passes action on to the detail dialog, which then takes over the duty of running it.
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

// Stops the background music and shows the sample panel; closing it leads to the finish dialog,
// whose left button comes back here. This round can repeat as often as the player likes, and
// action runs only when the finish dialog is confirmed or cannot be opened.
bool PlayerDialogs::ShowVoiceCheckDetailDialog(std::function<void()> action) {
    AudioManager::Instance()->StopResetBgm();
    // Both the close action and a failed open go through here, so the music stopped above is
    // started again on either path.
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
                    // Saved before action runs, so whatever action starts already finds the check
                    // finished.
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
        // A null panel is allowed: the paging buttons then do nothing, but closing the dialog
        // still leads on to the finish dialog.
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
            // None keeps the current character and only draws it, which also sets the paging
            // buttons to match the first or last page.
            panel->SetDialog(VoiceCheckContent::VoiceCheckButtonType::None, prev, next);
        }
        dialog.AddAction(
            nullptr, [turn] { turn(VoiceCheckContent::VoiceCheckButtonType::Prev); },
            [turn] { turn(VoiceCheckContent::VoiceCheckButtonType::Next); },
            [finish] {
                // A sample may still be playing when the dialog closes; it is stopped before
                // finish starts the music, so the two do not overlap.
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

// The branches all come down to one call of leave: the left button of either dialog, the store
// branch, and a failure to open either dialog. A new branch must keep to this, or the chat would
// stall or go on twice. An empty closeAction is accepted.
bool PlayerDialogs::ShowReviewRequestDateEndAfterDialog(std::function<void()> closeAction) {
    auto leave = [closeAction] {
        if (closeAction) {
            closeAction();
        }
    };
    CommonManager::DialogRequest request;
    request.dialogNo = kReviewRequest;
    request.left = [leave](const CommonManager::Closer& close) { close(leave, false); };
    request.right = [leave](const CommonManager::Closer& close) {
        close(
            [leave] {
                // Runs as the first dialog's follow-up action, so the event is sent before the
                // second dialog is tried.
                SendOther(AnalyticsEvents::ShowReviewDialog);
                CommonManager::DialogRequest positive;
                positive.dialogNo = kReviewRequestPositive;
                positive.left = [leave](const CommonManager::Closer& closePositive) {
                    closePositive(leave, false);
                };
                positive.right = [leave](const CommonManager::Closer& closePositive) {
                    closePositive(
                        [leave] {
                            SendOther(AnalyticsEvents::MoveReviewPage);
                            platform::Services::Intents().OpenLink(CommonManager::GetStoreUrl());
                            leave();
                        },
                        false);
                };
                if (!Open(positive)) {
                    leave();
                }
            },
            true);
    };
    if (!Open(request)) {
        // The chat goes on (to the after-story notice) without the request.
        leave();
        return false;
    }
    return true;
}

// Call it after the candies have been added, because the earlier count is worked out backwards:
// with 12 owned now and itemCnt 3, text 1 is filled with 9 and text 2 with 12.
bool PlayerDialogs::ShowSnsRewardDialog(int itemCnt) {
    const ZundManager::ItemData candy = ZundManager::Instance()->GetItem(Zund::Item::Candy);
    const int now = ZundManager::Instance()->GetItemCount(Zund::Item::Candy);
    CommonManager::DialogRequest request;
    request.dialogNo = kGetItem;
    request.center = [](const CommonManager::Closer& close) { close(nullptr, false); };
    request.customize = [candy, now, itemCnt](DialogManager& dialog) {
        // The title takes two values, the item's name as {0} and the number received as {1}.
        FormatText(dialog.TxtTitle(), candy.Name, std::to_string(itemCnt));
        FormatText(dialog.GetText(0), candy.Description);
        FormatText(dialog.GetText(1), std::to_string(now - itemCnt));
        FormatText(dialog.GetText(2), std::to_string(now));
        GroupTexts(dialog, {1, 2}, kGetItemTextGroupY);
    };
    return Open(request);
}

} // namespace game
