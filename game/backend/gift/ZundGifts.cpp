/*
 * Fetches the user's gift list and receives gifts by filling a request and handing it to the
 * backend client. The list itself lives in the client, which also holds the flag that keeps two
 * fetches from overlapping. What the last receive brought is kept here in one shared state. On a
 * receive reply the account data is applied, the gifts are stored, their items are granted and the
 * notification goes out last, so its listeners find all of it done.
 */
#include "game/backend/gift/ZundGifts.h"

#include "game/backend/ZundManager.h"
#include "game/framework/CommonManager.h"

#include "engine/util/Log.h"

namespace game {

namespace {

using nlohmann::json;

struct GiftState {
    std::optional<json> receivedGifts;
    // Set when a receive is sent, whereas receivedGifts changes on a successful reply; after a
    // failed receive the two can belong to different requests.
    bool giftAllReceived = false;
};

GiftState& State() {
    static GiftState state;
    return state;
}

int IntOf(const json& node, const char* name) {
    auto it = node.find(name);
    if (it == node.end()) {
        return 0;
    }
    if (it->is_number_integer()) {
        return it->get<int>();
    }
    if (it->is_string()) {
        try {
            // Numbers may arrive as strings, so "12" reads as 12. Text without leading digits and
            // numbers too large for int make stoi throw, and both end as 0.
            return std::stoi(it->get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

} // namespace

void ZundGifts::GetGifts(ZundDelegate func, bool DebugMode) {
    ZundManager& client = *ZundManager::Instance();
    // A call without a user key or during a running fetch is dropped, and func is then not called.
    if (client.GetUserKey().empty() || client._isGiftReceiving) {
        return;
    }
    client._isGiftReceiving = true;
    ZundManager::isDebug = DebugMode;
    ZundRequest req;
    req.type = Zund::RequestType::GetGifts;
    req.address = client.EndPointUrl("/zund/gift/get_gift");
    req.form = {{"user_key", client.GetUserKey()}};
    // An empty gift box is an answer and not an error, so both statuses reach onSuccess.
    req.successStatuses = {static_cast<int>(Zund::StatusCode::EXIST_GIFT),
                           static_cast<int>(Zund::StatusCode::EMPTY_GIFT)};
    req.isDebug = DebugMode;
    req.onSuccess = [](const json& reply, int) {
        auto gifts = reply.find("gifts");
        // A reply without a gift array clears the list to none instead of keeping the old one;
        // GetGiftInfo then finds nothing.
        ZundManager::Instance()->SetGifts(
            gifts != reply.end() && gifts->is_array() ? std::optional<json>(*gifts) : std::nullopt);
        return true;
    };
    req.onFailure = [](int) { ZundManager::Instance()->_isGiftReceiving = false; };
    req.callback = [func] {
        // Lowered before func runs, so func may start the next fetch itself.
        ZundManager::Instance()->_isGiftReceiving = false;
        if (func) {
            func();
        }
    };
    client.Send(std::move(req));
}

void ZundGifts::ReceiveGift(ZundDelegate func, bool DebugMode, bool allReceive, int giftID) {
    ZundManager& client = *ZundManager::Instance();
    if (client.GetUserKey().empty()) {
        return;
    }
    ZundManager::isDebug = DebugMode;
    State().giftAllReceived = allReceive;
    ZundRequest req;
    req.type = Zund::RequestType::ReceiveGifts;
    req.address = client.EndPointUrl("/zund/gift/receive_gift");
    req.form = {{"user_key", client.GetUserKey()}};
    if (allReceive) {
        req.form.emplace_back("all_receive_gift", "1");
    }
    // Sent for a receive of all gifts as well, next to the flag that asks for all.
    req.form.emplace_back("gift_id", std::to_string(giftID));
    req.successStatuses = {static_cast<int>(Zund::StatusCode::SUCCESS_RECEIVE_GIFT)};
    req.isDebug = DebugMode;
    req.onSuccess = [](const json& reply, int) {
        ZundManager& c = *ZundManager::Instance();
        c.ApplyAccountReply(reply, true, false);
        auto received = reply.find("received_gifts");
        State().receivedGifts =
            received != reply.end() && received->is_array() ? std::optional<json>(*received) : std::nullopt;
        if (State().receivedGifts) {
            // Granted before the notification, so a listener that reads the item counts sees the
            // new ones.
            GrantItems(*State().receivedGifts);
        }
        c.PostNotification("GiftReceived");
        return true;
    };
    req.onFailure = [](int code) {
        // Other failure codes post nothing from here.
        if (code == static_cast<int>(Zund::StatusCode::ERROR_RECEIVE_GIFT)) {
            ZundManager::Instance()->PostNotification("ErrorGiftReceived");
        }
    };
    req.callback = std::move(func);
    client.Send(std::move(req));
}

void ZundGifts::GrantItems(const json& receivedGifts) {
    ZundManager& client = *ZundManager::Instance();
    for (const json& gift : receivedGifts) {
        auto contents = gift.find("GiftContent");
        // Looking up the contents before the type test works because find returns end for a value
        // that is not an object.
        if (!gift.is_object() || contents == gift.end() || !contents->is_array()) {
            continue;
        }
        for (const json& entry : *contents) {
            if (!entry.is_object() || IntOf(entry, "point_id") != 0) {
                continue;
            }
            const Zund::Item item = client.GetEnumZundItem(IntOf(entry, "gift_item_id"));
            const int count = IntOf(entry, "count");
            // An unknown item or a count of 0 or less skips just this entry. Of a point entry, an
            // unknown item and 3 pieces of a known item, the last one alone is added.
            if (item == Zund::Item::None || count <= 0) {
                engine::Log::Warning("received gift content without a known item; not granted");
                continue;
            }
            CommonManager::AddItemCount(static_cast<int>(item), count);
        }
    }
}

std::optional<json> ZundGifts::GetGiftInfo(int targetGiftID) {
    const std::optional<json>& gifts = ZundManager::Instance()->Gifts();
    if (!gifts) {
        return std::nullopt;
    }
    for (const json& gift : *gifts) {
        // The test for "id" is needed because IntOf gives 0 for a missing field; without it a
        // search for 0 would match a gift that has no id.
        if (gift.is_object() && gift.contains("id") && IntOf(gift, "id") == targetGiftID) {
            return gift;
        }
    }
    return std::nullopt;
}

bool ZundGifts::CanGiftReceiveRequest() {
    // GetGifts raises this flag when it sends and lowers it on the outcome, so the answer is false
    // while a list fetch runs.
    return !ZundManager::Instance()->_isGiftReceiving;
}

const std::optional<json>& ZundGifts::ReceivedGifts() {
    // This refers to the shared state itself: the next receive reply or a clear changes what the
    // caller holds.
    return State().receivedGifts;
}

void ZundGifts::ClearReceivedGifts() {
    State().receivedGifts.reset();
}

bool ZundGifts::GiftAllReceived() {
    return State().giftAllReceived;
}

void ZundGifts::Reset() {
    State() = GiftState{};
}

} // namespace game
