/*
 * Keeps the local gifts as one text in the player save file and turns them into items or points.
 * Adding appends a record and saves; receiving splits the store, grants the records with the
 * wanted key and writes back the rest. A single receive saves and opens its dialog itself.
 * Receiving all runs the same function gift by gift with saving off, waits for the connection in
 * between, and saves and opens one dialog at the end. Listeners learn of changes through
 * notifications posted on the backend client.
 */
#include "game/backend/gift/GiftManager.h"

#include "game/backend/ZundManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/SaveManager.h"

#include "engine/core/YieldInstruction.h"
#include "engine/util/Log.h"
#include "engine/util/NumberFormat.h"

namespace game {

namespace {

using File = SaveKey::SaveFileName;

std::string StoreKey() {
    return SaveKey::GetSaveKey(SaveKey::Common::zund_local_gifts);
}

void Post(const std::string& name) {
    ZundManager::Instance()->PostNotification(name);
}

// The received dialog with the name and count of the last received record.
void OpenReceivedDialog(int itemID, int pointID, int count) {
    ZundManager& client = *ZundManager::Instance();
    ZundDialogView view;
    view.dialogNo = GiftManager::kGiftReceivedDialog;
    view.objectName = "GiftReceived";
    view.title = "プレゼント受け取り";
    // An item id other than 0 decides the name; the point is looked up just for records without an
    // item.
    const std::string name = itemID != 0 ? client.GetItemName(itemID) : client.GetPointName(pointID);
    view.messageArgs = {name, engine::NumberFormat::Format(std::int64_t{count}, "#,0")};
    client.Presenter().OpenDialog(view);
}

} // namespace

std::string GiftManager::StoreText() {
    return SaveManager::Instance().GetString(File::player, StoreKey(), "");
}

void GiftManager::SetStoreText(const std::string& text) {
    SaveManager::Instance().SetString(File::player, StoreKey(), text);
}

void GiftManager::AddLocalGiftPoint(Zund::Point enumNo, int count, const std::string& primaryKey, int reason,
                                    const std::string& title, const std::string& dateTime) {
    // The item id is 0 here, while the item variant below passes an empty point key, so a record
    // carries one kind of content and the other id stays 0.
    AddLocalGift(ZundManager::Instance()->GetPoint(enumNo).PointKey, 0, count, primaryKey, reason, title,
                 dateTime);
}

void GiftManager::AddLocalGiftItem(Zund::Item enumNo, int count, const std::string& primaryKey, int reason,
                                   const std::string& title, const std::string& dateTime) {
    AddLocalGift("", ZundManager::Instance()->GetItem(enumNo).ID, count, primaryKey, reason, title, dateTime);
}

void GiftManager::AddLocalGift(const std::string& pointKey, int giftItemID, int count,
                               const std::string& primaryKey, int reason, const std::string& title,
                               const std::string& dateTime) {
    LocalGiftRecord record;
    // An empty key means an item gift. The resulting 0 is what ReceiveLocalGift later tests to
    // choose the item path.
    record.pointID = pointKey.empty() ? 0 : ZundManager::Instance()->GetPointIDByPointKey(pointKey);
    record.giftItemID = giftItemID;
    record.count = count;
    record.primaryKey = primaryKey;
    record.reason = reason;
    record.title = title;
    record.dateTime = dateTime;
    // The store is handled as texts, not parsed records, so entries that cannot be read survive
    // the rewrite. Keys are not checked for duplicates: two records with the same key are both
    // kept, and one receive request tries both.
    std::vector<std::string> records = LocalGiftRecord::SplitStore(StoreText());
    records.push_back(record.ToText());
    SetStoreText(LocalGiftRecord::JoinStore(records));
    // Saved at once: a gift added just before the process ends is kept.
    SaveManager::Instance().Save(File::player);
}

nlohmann::json GiftManager::GetLocalGifts() {
    nlohmann::json gifts = nlohmann::json::array();
    for (const std::string& text : LocalGiftRecord::SplitStore(StoreText())) {
        if (std::optional<LocalGiftRecord> record = LocalGiftRecord::FromText(text)) {
            gifts.push_back(record->ToJson());
        } else {
            engine::Log::Warning("local gift record cannot be read; left in the store: " + text);
        }
    }
    return gifts;
}

std::optional<nlohmann::json> GiftManager::GetLocalGift(const std::string& primaryKey) {
    // The store is parsed anew on each call, and the first record in store order wins when a key
    // occurs twice.
    for (const nlohmann::json& gift : GetLocalGifts()) {
        if (gift["primaryKey"] == primaryKey) {
            return gift;
        }
    }
    return std::nullopt;
}

int GiftManager::GetTotalGiftCount() {
    const std::optional<nlohmann::json>& backend = ZundManager::Instance()->Gifts();
    // A backend list that is not there counts as 0: no list and 2 readable local records give 2.
    // Local records that cannot be read are not counted.
    return static_cast<int>((backend ? backend->size() : 0) + GetLocalGifts().size());
}

bool GiftManager::ReceiveLocalGift(int pointID, int giftItemID, int count, int reason) {
    ZundManager& client = *ZundManager::Instance();
    // Items are added at once, while points are handed to a point add. True therefore means the
    // record may leave the store, and false tells ReceiveLocalGiftRequest to keep it.
    if (pointID < 1) {
        const Zund::Item item = client.GetEnumZundItem(giftItemID);
        if (item == Zund::Item::None) {
            engine::Log::Error("local gift of an item outside the catalogue: " + std::to_string(giftItemID));
            return false;
        }
        CommonManager::AddItemCount(static_cast<int>(item), count);
        return true;
    }
    // The point add is logged for resend before it is sent; until it can be, the gift stays.
    if (client.GetPointKeyByPointID(pointID).empty() || client.GetUserKey().empty()) {
        engine::Log::Warning("local point gift cannot be handed to a point add now; it stays");
        return false;
    }
    // The callback posts an update of its own, apart from the one ReceiveLocalGiftRequest posts
    // right after handing the points over.
    client.AddFreePointCount(
        client.GetEnumZundPoint(pointID), count, static_cast<ZundManager::PointGiveReason>(reason),
        [] { Post("GiftReceivedDialogUpdate"); }, -1, false);
    return true;
}

void GiftManager::ReceiveLocalGiftRequest(const std::string& primaryKey, bool saving) {
    std::vector<std::string> kept;
    bool pointsReceived = false;
    LocalGiftRecord last;
    for (const std::string& text : LocalGiftRecord::SplitStore(StoreText())) {
        std::optional<LocalGiftRecord> record = LocalGiftRecord::FromText(text);
        // This condition also does the granting. The order matters: ReceiveLocalGift runs just for
        // a readable record with the right key, and its false result keeps the record. For keys A,
        // B, A and a request for A, two grants leave B; if the second grant fails, B and A stay.
        if (!record || record->primaryKey != primaryKey ||
            !ReceiveLocalGift(record->pointID, record->giftItemID, record->count, record->reason)) {
            kept.push_back(text);
            continue;
        }
        pointsReceived = pointsReceived || record->pointID > 0;
        last = *record;
    }
    // Written before the notification below, so a listener that rebuilds its list from the store
    // no longer finds the granted records.
    SetStoreText(LocalGiftRecord::JoinStore(kept));
    // With saving off the caller has to save the player file and show a dialog itself, as
    // ReceiveAllLocalGiftRequests does after its loop.
    if (saving) {
        SaveManager::Instance().Save(File::player);
        OpenReceivedDialog(last.giftItemID, last.pointID, last.count);
    }
    Post("GiftReceivedDialogUpdate");
    if (saving && pointsReceived) {
        engine::Log::Error("課金系のアイテムを受け取りました");
        Post("ZundInheritancePointDataUpdated");
    }
}

void GiftManager::ReceiveAllLocalGiftRequest() {
    // The coroutine is started on the manager and not on the gift box, so it does not depend on
    // the box staying open.
    Instance()->StartCoroutine(Instance()->ReceiveAllLocalGiftRequests());
}

engine::Coroutine GiftManager::ReceiveAllLocalGiftRequests() {
    ZundManager& client = *ZundManager::Instance();
    // The loop walks a copy because each receive rewrites the store. A key that occurs twice is
    // asked for twice; once its records are granted, the second request finds nothing to grant.
    const nlohmann::json gifts = GetLocalGifts();
    bool pointsReceived = false;
    for (const nlohmann::json& gift : gifts) {
        // Points cannot be granted while the balances are not loaded.
        if (!client.CanPointRequest()) {
            engine::Log::Warning("points not loaded: the remaining local gifts wait");
            break;
        }
        pointsReceived = pointsReceived || gift["pointID"].get<int>() > 0;
        ReceiveLocalGiftRequest(gift["primaryKey"].get<std::string>(), false);
        // The next gift waits until the client is no longer connecting, so point adds do not
        // overlap. The wait goes in half-second steps: a connection of 1.2 seconds is noticed as
        // ended after about 1.5.
        while (client.IsConnecting()) {
            co_yield engine::WaitForSeconds(kConnectingPollSeconds);
        }
    }
    // One save covers the whole loop, also when it broke off early; the gifts not reached are
    // still in the store then.
    SaveManager::Instance().Save(File::player);
    Post("ConnectingDialogDestroy");
    Post("GiftReceivedDialogUpdate");
    ZundDialogView view;
    view.dialogNo = kGiftAllReceivedDialog;
    view.objectName = "ZundGiftAllReceived";
    client.Presenter().OpenDialog(view);
    if (pointsReceived) {
        engine::Log::Error("課金系のアイテムを受け取りました一括");
        Post("ZundInheritancePointDataUpdated");
    }
}

} // namespace game
