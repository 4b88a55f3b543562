/*
 * Builds and sends the requests that grant or spend points, and resends a grant left unconfirmed.
 * Both kinds go through AfterInheritanceCheck first, which gets the real work as a continuation,
 * so nothing is logged or sent until that check calls back. A grant then takes a date key, is
 * written to ZundPointRequestLog and leaves through SendAddPoint; the same key later completes the
 * entry, counts a refusal against it or identifies it on a resend. A use is sent without a log
 * entry of its own. The client's _isPointLoad flag gates both, and a usable success reply sets it
 * again.
 */
#include "game/backend/ZundPointRequests.h"

#include "game/backend/ZundManager.h"
#include "game/backend/ZundPointRequestLog.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/ITransferCheck.h"

#include "engine/util/Log.h"
#include "engine/util/NumberFormat.h"

#include <algorithm>
#include <charconv>

namespace game {
namespace {

// Shortest decimal text that reads back as the same float, with no locale involved: 1.99f gives
// "1.99", where widening to double would show digits such as 1.9900000095. 32 characters are ample
// for a float, so the error code is not examined. to_chars writes no terminator, hence the end
// pointer.
std::string PriceText(float price) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    return std::string(buffer, result.ptr);
}

} // namespace

ZundPointRequests::ZundPointRequests(ZundManager& client) : client_(client) {}

// A part is present only when its own count is positive: count 0 with freeCount 50 gives just
// "Free", while 100 and 20 give both under the same date key. The ordered JSON type keeps the
// members in the order written here instead of sorting them by name.
std::string ZundPointRequests::AddPointParams(const std::string& pointKey, int count,
                                              const std::string& itemId, const std::string& dateKey,
                                              const std::string& receipt, float price,
                                              const std::string& currencyUnit, int freeCount, int giveReason,
                                              int giftId) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    if (count > 0) {
        params["Settlement"] = {
            {"point_key", pointKey},        {"count", count},     {"item_id", itemId},
            {"buy_date_key", dateKey},      {"receipt", receipt}, {"price", PriceText(price)},
            {"currency_unit", currencyUnit}};
    }
    if (freeCount > 0) {
        params["Free"] = {{"point_key", pointKey},
                          {"count", freeCount},
                          {"give_date_key", dateKey},
                          {"give_reason", giveReason},
                          {"gift_id", giftId}};
    }
    // With the replace handler, bytes that are not valid UTF-8 in a receipt or item id become the
    // replacement character. The default handler would throw, and the request would not be built.
    return params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Mirrors AddPointParams for a use. The member names differ between the parts: the paid part
// carries "reason", the free part "use_reason", both filled from the same value.
std::string ZundPointRequests::UsePointParams(const std::string& pointKey, int count,
                                              const std::string& dateKey, int reason, int freeCount) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    if (count > 0) {
        params["Settlement"] = {
            {"point_key", pointKey}, {"count", count}, {"use_date_key", dateKey}, {"reason", reason}};
    }
    if (freeCount > 0) {
        params["Free"] = {
            {"point_key", pointKey}, {"count", freeCount}, {"use_date_key", dateKey}, {"use_reason", reason}};
    }
    return params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A point request runs after the transfer check, and only for a player with a user key.
void ZundPointRequests::AfterInheritanceCheck(bool check, bool autoClose, std::function<void()> send) {
    // The user key is read when the check calls back, not when the request was made, so a key that
    // changes during the check is seen. Without one the player goes back to the title and send is
    // dropped, which for an add means before its log entry is written.
    auto continuation = [this, send = std::move(send)] {
        if (client_.GetUserKey().empty()) {
            CommonManager::TitleBack();
            return;
        }
        send();
    };
    GameServices::Get<ITransferCheck>().CheckInheritancedRequest(check, autoClose, continuation);
}

void ZundPointRequests::AddPoint(ZundManager::ZundDelegate func, bool DebugMode, Zund::Point enumNo,
                                 int count, const std::string& itemId, const std::string& buyDateKey,
                                 const std::string& receipt, float price, const std::string& currencyUnit,
                                 int freeCount, ZundManager::PointGiveReason freeGiveReason, int freeGiftID,
                                 bool checkInheritance) {
    // Everything is captured by value because the check may call back after the caller's strings
    // are gone.
    auto continuation = [this, func, DebugMode, enumNo, count, itemId, buyDateKey, receipt, price,
                         currencyUnit, freeCount, freeGiveReason, freeGiftID] {
        // The kind is looked up before logging, so a point without a catalogue entry or key leaves
        // no pending record behind. On this path func is not called.
        const ZundPointData* kind = client_.Ledger().PointAt(enumNo);
        if (!kind || kind->PointKey.empty()) {
            engine::Log::Error("point add for a point kind outside the catalogue; not sent");
            return;
        }
        // From here on the derived key replaces buyDateKey: the log entry and the request must
        // carry the same one, or the reply could not complete the entry.
        const std::string dateKey = ZundPointRequestLog::MakeDateKey(buyDateKey);
        // Logged before anything else, so the grant is resent at the next start whatever happens now.
        ZundPointRequestLog::CreateRequestLog2(0, dateKey, kind->PointKey, count, itemId, receipt,
                                               currencyUnit, price, freeCount,
                                               static_cast<int>(freeGiveReason), freeGiftID);
        // The entry is already in the log at this point, so giving up here only delays the grant.
        // func does not run; the client's own callback for a request that cannot go out does.
        if (!client_._isPointLoad) {
            engine::Log::Warning("points not loaded: the point add waits for the next start");
            client_.CantRequestCallback();
            return;
        }
        SendAddPoint(func, DebugMode, kind->PointKey, count, itemId, dateKey, receipt, price, currencyUnit,
                     freeCount, static_cast<int>(freeGiveReason), freeGiftID, false, {});
    };
    AfterInheritanceCheck(checkInheritance, true, std::move(continuation));
}

// Shared by first sends and resends. The caller must already have a log entry under dateKey, since
// the handlers below only update that entry and do not create one.
void ZundPointRequests::SendAddPoint(ZundManager::ZundDelegate func, bool DebugMode,
                                     const std::string& pointKey, int count, const std::string& itemId,
                                     const std::string& dateKey, const std::string& receipt, float price,
                                     const std::string& currencyUnit, int freeCount, int giveReason,
                                     int giftId, bool isResend, std::function<void()> onConfirmed) {
    ZundManager::isDebug = DebugMode;
    ZundRequest req;
    // A grant with a paid part is typed as a purchase even when free points come with it; only
    // count 0 makes it a plain add.
    req.type = count != 0 ? Zund::RequestType::AddBuyPoints : Zund::RequestType::AddPoints;
    req.oneAtATime = true;
    req.address = client_.PointUrl("add_point");
    req.form = {{"user_key", client_.GetUserKey()},
                {"params", AddPointParams(pointKey, count, itemId, dateKey, receipt, price, currencyUnit,
                                          freeCount, giveReason, giftId)}};
    req.successStatuses = {static_cast<int>(Zund::StatusCode::SUCCESS_ADD_SETTLEMENT)};
    req.finishNotice = ZundRequest::FinishNotice::Before;
    req.maintenanceIsSuccess = true;
    req.clearsPointLoadOnFailure = true;
    // A resend the backend refuses is only logged: the player did nothing just now.
    req.dialogOnRefusal = !isResend;
    req.isDebug = DebugMode;
    // The reply is checked for its "point" object before anything is stored. Completing the entry
    // first would lose the chance of a resend when the balances are missing.
    req.onSuccess = [this, dateKey](const nlohmann::json& reply, int) {
        if (!reply.contains("point") || !reply["point"].is_object()) {
            return false; // stays pending; the backend applies a date key once
        }
        ZundPointRequestLog::SetRequestComplete(dateKey);
        client_._isPointLoad = true;
        client_.ApplyPointReply(reply);
        client_.Post("ProcessPurchase");
        return true;
    };
    // Maintenance: the entry stays pending, so the points arrive at a later start.
    req.onMaintenance = [func](const nlohmann::json&) {
        if (func) {
            func();
        }
    };
    // Only a refusal with a status counts. No reply (-1) and no readable status (0) leave the
    // tally alone, so being offline does not use up the tries. The first send counts too: refused
    // once then and twice on resends, an entry reaches kMaxRefusals (3) and is passed by.
    req.onFailure = [dateKey](int code) {
        if (code > 0) {
            ZundPointRequestLog::CountRefusal(dateKey);
        }
    };
    // The caller's func goes first, then the resend's confirmation; either may be empty, and
    // calling an empty std::function would throw.
    req.callback = [func, onConfirmed] {
        if (func) {
            func();
        }
        if (onConfirmed) {
            onConfirmed();
        }
    };
    client_.Send(std::move(req));
}

// A grant with no paid part: count 0 leaves out "Settlement" and types the request AddPoints. The
// clock text is only a starting point, as MakeDateKey moves it past the last key when two grants
// fall in the same second.
void ZundPointRequests::AddFreePointCount(Zund::Point enumNo, int addVal, ZundManager::PointGiveReason reason,
                                          ZundManager::ZundDelegate onDone, int giftID,
                                          bool checkInheritance) {
    AddPoint(std::move(onDone), true, enumNo, 0, "", DateTimeServer::GetNowTimeStr(), "", 0.0f, "", addVal,
             reason, giftID, checkInheritance);
}

void ZundPointRequests::UsePoint(ZundManager::ZundDelegate func, bool DebugMode, const std::string& pointKey,
                                 int count, ZundManager::PointUseReason reason, const std::string& useDateKey,
                                 int freeCount) {
    auto continuation = [this, func, DebugMode, pointKey, count, reason, useDateKey, freeCount] {
        // One positive count is enough, so a use paid wholly from free points passes with count 0.
        if (!client_._isPointLoad || (count <= 0 && freeCount <= 0)) {
            client_.CantRequestCallback();
            // The check's overlay waits for this use's reply, which now never comes.
            client_.connecting_.ConnectingDialogDestroy();
            return;
        }
        const std::string dateKey = ZundPointRequestLog::MakeDateKey(useDateKey);
        ZundManager::isDebug = DebugMode;
        ZundRequest req;
        req.type = Zund::RequestType::UsePoints;
        req.oneAtATime = true;
        req.address = client_.PointUrl("use_point");
        req.form = {
            {"user_key", client_.GetUserKey()},
            {"params", UsePointParams(pointKey, count, dateKey, static_cast<int>(reason), freeCount)}};
        req.successStatuses = {static_cast<int>(Zund::StatusCode::SUCCESS_USE_HISTORY)};
        req.finishNotice = ZundRequest::FinishNotice::Before;
        req.maintenanceIsSuccess = true;
        // Differs from an add: a maintenance reply to a use leaves the points marked as loaded,
        // while other failures still clear the mark.
        req.maintenanceClearsPointLoad = false;
        req.clearsPointLoadOnFailure = true;
        req.isDebug = DebugMode;
        req.onSuccess = [this](const nlohmann::json& reply, int) {
            if (!reply.contains("point") || !reply["point"].is_object()) {
                return false;
            }
            ZundPointRequestLog::UpdateRequestListCheck();
            client_._isPointLoad = true;
            client_.ApplyPointReply(reply);
            client_.Post("ProcessPurchase");
            return true;
        };
        req.callback = func;
        client_.Send(std::move(req));
    };
    AfterInheritanceCheck(true, false, std::move(continuation));
}

// Spends paid points first and covers the rest from free ones. With 30 paid, a use of 50 becomes
// count 30 and freeCount 20; with 80 paid it is 50 and 0. The free balance is not compared here,
// and the split uses the balances held now, before the transfer check.
void ZundPointRequests::MinusPointCount(Zund::Point enumNo, int minusVal,
                                        ZundManager::PointUseReason useReason,
                                        ZundManager::ZundDelegate onDone) {
    const int paid = client_.GetPaidPoint(enumNo);
    int count = minusVal;
    int freeCount = 0;
    if (paid < minusVal) {
        // A negative paid balance counts as none; otherwise -5 paid and a use of 50 would ask for
        // 55 free points.
        count = std::max(paid, 0);
        freeCount = minusVal - count;
    }
    UsePoint(std::move(onDone), true, client_.GetPoint(enumNo).PointKey, count, useReason,
             DateTimeServer::GetNowTimeStr(), freeCount);
}

// Walks the log in its order and stops at the first entry fit for a resend. Completed, unreadable,
// use and too often refused entries are stepped over, so one of them at the head cannot block
// later grants.
void ZundPointRequests::ReRequestCheck2() {
    for (const std::string& key : ZundPointRequestLog::List()) {
        if (key.empty() || ZundPointRequestLog::IsRequestComplete(key)) {
            continue;
        }
        std::optional<ZundPointRequestLog::Entry> entry = ZundPointRequestLog::Load(key);
        if (!entry) {
            engine::Log::Warning("pending point request without its record; passed by");
            continue;
        }
        // A use record or one the backend keeps refusing must not hold back the rest.
        if (entry->useFlg == 1 || entry->refused >= ZundPointRequestLog::kMaxRefusals) {
            continue;
        }
        const Zund::Point kind = client_.GetEnumZundPoint(entry->pointKey);
        // Taken before the request leaves, since the reply overwrites the balances. With 100
        // points held and 50 granted, the dialog gets 100 and 150.
        const int before = client_.GetFreePoint(kind) + client_.GetPaidPoint(kind);
        // The entry is copied into the closure because the loop's own copy ends with this
        // function, possibly before the check calls back.
        auto continuation = [this, key, e = *entry, kind, before] {
            if (!client_._isPointLoad) {
                client_.CantRequestCallback();
                return;
            }
            auto confirmed = [this, kind, before] {
                const int after = client_.GetFreePoint(kind) + client_.GetPaidPoint(kind);
                ZundDialogView view;
                view.dialogNo = ZundManager::kReRequestCompleteDialog;
                view.objectName = "ZundReRequestComplete";
                view.messageArgs = {client_.GetPoint(kind).Name,
                                    engine::NumberFormat::Format(std::int64_t{before}, "#,0"),
                                    engine::NumberFormat::Format(std::int64_t{after}, "#,0")};
                client_.presenter_->OpenDialog(view);
            };
            // Goes straight to SendAddPoint with the logged key; AddPoint would write a second log
            // entry for the same grant. The backend applies a date key once, so a grant whose
            // reply was lost is not added twice.
            SendAddPoint(nullptr, false, e.pointKey, e.count, e.itemId, key, e.receipt, e.price,
                         e.currencyUnit, e.freeCount, e.reason, e.giftId, true, confirmed);
        };
        AfterInheritanceCheck(true, true, std::move(continuation));
        // Leaves after one entry even though its outcome is still open; the remaining ones wait
        // for a later call.
        return;
    }
}

} // namespace game
