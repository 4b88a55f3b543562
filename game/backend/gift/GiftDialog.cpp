/*
 * Lists backend and local gifts in one box and runs the checks that come before receiving them. A
 * row or the receive-all button starts a chain of callbacks: server maintenance, then the transfer
 * check, then the request itself. Results come back as notifications, whose handlers rebuild the
 * whole list from ZundManager and GiftManager instead of editing single rows. Since callbacks can
 * outlive the box and its rows, they hold handles and not raw pointers.
 */
#include "game/backend/gift/GiftDialog.h"

#include "game/backend/ZundManager.h"
#include "game/backend/gift/GiftListParts.h"
#include "game/backend/gift/GiftManager.h"
#include "game/backend/gift/ZundGifts.h"
#include "game/backend/transfer/ZundInheritance.h"
#include "game/framework/AudioManager.h"
#include "game/framework/Common.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DialogManager.h"
#include "game/framework/NotificationCenter.h"
#include "game/framework/SaveManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Log.h"
#include "engine/util/NumberFormat.h"

#include <algorithm>

namespace game {

namespace {

// Start and OnDestroy both walk this list, so observers added and removed stay paired. A new name
// also needs a handler registered in Awake.
constexpr const char* kNotifications[] = {"GiftReceived", "GiftReceivedDialogUpdate", "ErrorGiftReceived"};

// One row to make: the kinds stay apart, whatever their sort keys look like.
struct RowEntry {
    std::string sortKey;
    bool isLocal = false;
    int giftID = 0;
    std::string primaryKey;
};

// Missing and non-integer values both read as 0, which callers treat as not set.
int IntOf(const nlohmann::json& node, const char* name) {
    auto it = node.find(name);
    return it != node.end() && it->is_number_integer() ? it->get<int>() : 0;
}

void SetInteractable(engine::Button* button, bool value) {
    if (button) {
        button->SetInteractable(value);
    }
}

} // namespace

void GiftDialog::BindFields(engine::FieldBinder& b) {
    b.Bind("_btnAllReceive", _btnAllReceive);
    b.Bind("_btnClose", _btnClose);
    b.Bind("_content", _content);
    b.Bind("_txtEmpty", _txtEmpty);
}

void GiftDialog::Awake() {
    RegisterMessage("GiftReceived", [this] { GiftReceived(); });
    RegisterMessage("GiftReceivedDialogUpdate", [this] { GiftReceivedDialogUpdate(); });
    RegisterMessage("ErrorGiftReceived", [this] { ErrorGiftReceived(); });
}

void GiftDialog::Start() {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const char* name : kNotifications) {
        center->AddObserver(this, name);
    }
    if (_btnClose) {
        _btnClose->OnClick().AddListener(*this, [this] { Close(); });
    }
    if (_btnAllReceive) {
        _btnAllReceive->OnClick().AddListener(*this, [this] { ReceiveAll(); });
    }
    BuildList();
}

void GiftDialog::OnDestroy() {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const char* name : kNotifications) {
        center->RemoveObserver(this, name);
    }
}

void GiftDialog::BuildList() {
    if (!_content) {
        return;
    }
    // Old rows go immediately, not at the end of the frame, so RowCount, which counts children,
    // does not include them beside the new ones.
    for (engine::GameObject* child : _content->Children()) {
        engine::DestroyImmediate(child);
    }
    std::vector<RowEntry> rows;
    if (const std::optional<nlohmann::json>& gifts = ZundManager::Instance()->Gifts()) {
        for (const nlohmann::json& gift : *gifts) {
            if (!gift.is_object() || !gift.contains("id")) {
                continue;
            }
            const int id = IntOf(gift, "id");
            // The id follows the start time so that gifts with the same start still get distinct
            // keys. A gift without a start time sorts by its id alone.
            rows.push_back({gift.value("start_datetime", std::string()) + std::to_string(id), false, id, {}});
        }
    }
    for (const nlohmann::json& gift : GiftManager::GetLocalGifts()) {
        const std::string key = gift["primaryKey"].get<std::string>();
        // Records sharing a key are received together: one row stands for them.
        const bool listed = std::any_of(rows.begin(), rows.end(),
                                        [&](const RowEntry& r) { return r.isLocal && r.primaryKey == key; });
        // Three local records with one key therefore give one row. The isLocal test keeps backend
        // rows, whose primaryKey is empty, out of the comparison.
        if (!listed) {
            rows.push_back({key, true, 0, key});
        }
    }
    // Ascending as text, then made from the last: the newest first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RowEntry& a, const RowEntry& b) { return a.sortKey < b.sortKey; });
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->isLocal) {
            GiftListPartsCreator::CreateLocalParts(it->primaryKey, _content.Get(), this);
        } else {
            GiftListPartsCreator::CreateParts(it->giftID, _content.Get(), this);
        }
    }
    if (_txtEmpty) {
        _txtEmpty->SetActive(rows.empty());
    }
}

int GiftDialog::RowCount() const {
    return _content ? static_cast<int>(_content->Children().size()) : 0;
}

void GiftDialog::ReceiveOne(int giftID, const std::string& primaryKey, bool isLocal, engine::Button* button) {
    ZundManager& client = *ZundManager::Instance();
    if (!client.HasGame()) {
        return; // the state cannot be asked: nothing follows
    }
    // Blocks a second tap while the checks run. The paths that stay in the box enable the button
    // again; the one that returns to the title does not.
    SetInteractable(button, false);
    // A rebuild of the list destroys the row while a callback still waits. The handle then yields
    // null, which SetInteractable ignores.
    engine::Handle<engine::Button> row(button);
    engine::Handle<GiftDialog> self(this);
    client.IsMaintenanceServer(
        [self, row, giftID, primaryKey, isLocal] {
            ZundManager& c = *ZundManager::Instance();
            // Asked again at reply time, because another request may have started since the tap.
            if (!c.CanPointRequest() || c.IsConnecting()) {
                SetInteractable(row.Get(), true);
                return;
            }
            ZundInheritance::CheckInheritancedRequest(
                [self, row, giftID, primaryKey, isLocal] {
                    // The key is read after the transfer check, as this device may no longer hold
                    // a user by then; no gift is requested in that case.
                    if (ZundManager::Instance()->GetUserKey().empty()) {
                        CommonManager::TitleBack();
                        return;
                    }
                    if (isLocal) {
                        GiftManager::ReceiveLocalGiftRequest(primaryKey, true);
                        // The local request is given no callback, so the button is freed right
                        // after the call.
                        SetInteractable(row.Get(), true);
                        return;
                    }
                    // The row is usable again only once the reply is in.
                    ZundGifts::ReceiveGift([row] { SetInteractable(row.Get(), true); }, false, false, giftID);
                },
                false, true, true);
        },
        [row] { SetInteractable(row.Get(), true); });
}

void GiftDialog::ReceiveAll() {
    ZundManager& client = *ZundManager::Instance();
    if (!client.HasGame()) {
        return;
    }
    // From here the button is freed either in the failure callback or after the transfer check,
    // before the gifts are looked at, so finding nothing to receive does not leave it locked.
    SetInteractable(_btnAllReceive.Get(), false);
    engine::Handle<GiftDialog> self(this);
    client.IsMaintenanceServer(
        [self] {
            ZundInheritance::CheckInheritancedRequest(
                [self] {
                    if (ZundManager::Instance()->GetUserKey().empty()) {
                        CommonManager::TitleBack();
                        return;
                    }
                    if (self) {
                        SetInteractable(self->_btnAllReceive.Get(), true);
                    }
                    // The gifts are read only now, so the decision rests on the lists as they
                    // stand after both checks.
                    const std::optional<nlohmann::json>& gifts = ZundManager::Instance()->Gifts();
                    const bool backend = gifts && !gifts->empty();
                    const bool local = !GiftManager::GetLocalGifts().empty();
                    if (!backend && !local) {
                        return;
                    }
                    AudioManager::Instance()->PlaySEOneShot("Sounds/se_ui_button1", nullptr, false);
                    ZundManager::Instance()->PostNotification("ZundGiftAllReceiveConnectingStart");
                    if (backend) {
                        // When both kinds are present, the local gifts are passed on as the
                        // callback of the backend request instead of being started beside it. With
                        // local gifts alone there is no backend call to wait for.
                        ZundGifts::ReceiveGift([] { GiftManager::ReceiveAllLocalGiftRequest(); }, false, true,
                                               0);
                    } else {
                        GiftManager::ReceiveAllLocalGiftRequest();
                    }
                },
                false, true, true);
        },
        [self] {
            if (self) {
                SetInteractable(self->_btnAllReceive.Get(), true);
            }
        });
}

void GiftDialog::GiftReceived() {
    BuildList();
    const std::optional<nlohmann::json>& received = ZundGifts::ReceivedGifts();
    // The result dialog is for a single gift; after receive-all, or with several gifts in the
    // reply, just the list is refreshed.
    if (!ZundGifts::GiftAllReceived() && received && received->size() == 1) {
        auto contents = received->front().find("GiftContent");
        if (contents != received->front().end() && contents->is_array() && !contents->empty()) {
            // A gift with several contents is announced by its last one.
            const nlohmann::json& last = contents->back();
            ZundManager& client = *ZundManager::Instance();
            const int itemID = IntOf(last, "gift_item_id");
            const int pointID = IntOf(last, "point_id");
            ZundDialogView view;
            view.dialogNo = GiftManager::kGiftReceivedDialog;
            view.objectName = "GiftReceived";
            view.title = "プレゼント受け取り";
            // A nonzero point id decides for the point name, otherwise the item name is used. A
            // count of 1500 is shown as 1,500.
            view.messageArgs = {pointID != 0 ? client.GetPointName(pointID) : client.GetItemName(itemID),
                                engine::NumberFormat::Format(std::int64_t{IntOf(last, "count")}, "#,0")};
            client.Presenter().OpenDialog(view);
        }
    }
    // Must stay after the dialog is built, since received refers to this same data. Clearing it
    // keeps a later notification from announcing the gift again.
    ZundGifts::ClearReceivedGifts();
}

void GiftDialog::GiftReceivedDialogUpdate() {
    BuildList();
}

void GiftDialog::ErrorGiftReceived() {
    // The rows are made again, each usable.
    BuildList();
}

void GiftDialog::Close() {
    AudioManager::Instance()->PlaySEOneShot("Sounds/se_ui_button1", nullptr, false);
    // Saving comes before the end animation, while the box still exists.
    SaveManager::Instance().SaveAll(false);
    DialogManager::RunEndAnimation(GetGameObject(), nullptr);
}

GiftDialog* GiftDialogCreator::CreateDialog(engine::GameObject* parent) {
    if (!parent) {
        engine::Canvas* canvas = Common::GetActiveSceneCanvas(DialogManager::DialogCanvasTag);
        parent = canvas ? canvas->GetGameObject() : nullptr;
    }
    engine::GameObject* box = engine::Templates::Instantiate(GiftDialog::kTemplate, parent);
    if (!box) {
        engine::Log::Error(std::string("gift box cannot be made: ") + GiftDialog::kTemplate);
        return nullptr;
    }
    // Null also when the template carries no GiftDialog component, so callers must check the
    // result.
    return box->GetComponent<GiftDialog>();
}

} // namespace game
