/*
 * Answers the game client's form requests with JSON replies, using stores for game data, users,
 * points, gifts and transfers that share one database. Apart from the plain server time, a request
 * first takes the read or write lock, then syncs the game data, and only then looks at the game or
 * user, so new requests must keep that order. Point changes and gift receipts run in a transaction
 * and return without committing when a step fails. A save-data transfer spans several requests:
 * upload issues a password or replaces the data, receive hands the data out, complete closes the
 * record, and check reports whether that has happened.
 */
#include "server/ZundService.h"

#include "engine/util/Log.h"
#include "server/PasswordHash.h"
#include "server/Transaction.h"
#include "server/ZundStatus.h"

#include <cctype>
#include <cstdlib>

namespace server {

using nlohmann::json;

namespace {

// Device text over this many bytes is cut and still accepted, whereas a date key over its own
// limit makes the whole point request fail.
constexpr size_t kMaxDeviceText = 200;
constexpr size_t kMaxDateKey = 128;

// One part ("Settlement" or "Free") of a point request's "params".
struct PointPart {
    // Stays false when the request has no such part. The other fields mean something only when
    // this is true.
    bool present = false;
    std::string pointKey;
    std::int64_t count = 0;
    // Names one purchase, grant or spend. With the user and the kind of change it forms the mark
    // by which a resent request is recognised.
    std::string dateKey;
    // Empty when the part gives no reason or the caller asked for none; AddPoint then records 0
    // for a free grant.
    std::optional<int> reason;
};

// Accepts a JSON integer or a string that is a decimal number to its last character: 12 and "12"
// both give 12, while 1.5, "1.5" and "12x" are refused. On false, out keeps its old value.
bool ReadInt(const json& value, std::int64_t& out) {
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        long long parsed = std::strtoll(text.c_str(), &end, 10);
        // For an empty string strtoll returns 0 with end already at the terminator, so only the
        // emptiness test refuses it. The end test refuses trailing text.
        if (!text.empty() && end && *end == '\0') {
            out = parsed;
            return true;
        }
    }
    return false;
}

// Allows 1 to 64 ASCII-style key characters, so "coin_01" passes while "coin 01" and an empty key
// do not.
bool IsPointKeyForm(const std::string& key) {
    if (key.empty() || key.size() > 64) {
        return false;
    }
    for (char c : key) {
        // The cast matters where char is signed: passing a negative value other than EOF to
        // isalnum is undefined behaviour.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) {
            return false;
        }
    }
    return true;
}

// False when the part is present but malformed.
bool ReadPart(const json& params, const char* name, const char* dateKeyName, const char* reasonName,
              PointPart& part) {
    // An absent part is valid, since a request may carry only one of the two. The part keeps its
    // defaults and present stays false.
    if (!params.contains(name)) {
        return true;
    }
    const json& p = params[name];
    // The string types are tested before the reads below because get<std::string>() throws on any
    // other type. The count only has to exist here; ReadInt judges its form, as it may be a number
    // or a string.
    if (!p.is_object() || !p.contains("point_key") || !p["point_key"].is_string() || !p.contains("count") ||
        !p.contains(dateKeyName) || !p[dateKeyName].is_string()) {
        return false;
    }
    part.present = true;
    part.pointKey = p["point_key"].get<std::string>();
    part.dateKey = p[dateKeyName].get<std::string>();
    // Zero and negative counts stop here, so later code can add or subtract without testing the
    // sign. Spending a count of -5 would otherwise raise the balance by 5.
    if (!ReadInt(p["count"], part.count) || part.count <= 0 || part.count > PointLedger::kMaxBalance ||
        !IsPointKeyForm(part.pointKey) || part.dateKey.empty() || part.dateKey.size() > kMaxDateKey) {
        return false;
    }
    // The reason is optional, but one that is given and cannot be read as an integer fails the
    // whole part.
    if (reasonName && p.contains(reasonName)) {
        std::int64_t reason = 0;
        if (!ReadInt(p[reasonName], reason)) {
            return false;
        }
        part.reason = static_cast<int>(reason);
    }
    return true;
}

// Takes the part's count from one purse of its balance, once per date key.
// False when the purse is short or the change is not stored.
bool SpendPart(PointLedger& points, std::int64_t userId, const PointPart& part,
               std::int64_t PointLedger::Balance::*purse, const char* appliedKind) {
    // A part already applied counts as success, so a client that resends after losing the reply
    // gets a success status and its current balances instead of a second deduction.
    if (!part.present || points.IsApplied(userId, appliedKind, part.dateKey)) {
        return true;
    }
    // The balance is read anew for each part. When both parts name the same point key, the second
    // must see what the first one stored, or its Set would undo the first deduction.
    PointLedger::Balance b = points.Get(userId, part.pointKey);
    // A purse is not topped up from the other one: with 30 paid and 100 free points, a paid part
    // of 50 fails.
    if (b.*purse < part.count) {
        return false;
    }
    b.*purse -= part.count;
    // The mark is stored together with the balance in the caller's transaction. Separating them
    // could let a resend deduct twice, or mark a spend that never took place.
    return points.Set(userId, part.pointKey, b) && points.MarkApplied(userId, appliedKind, part.dateKey);
}

// Checks the alphabet only and decodes nothing; padding and length are not examined. Line breaks
// are allowed, so wrapped base64 text passes.
bool IsBase64Text(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=' || c == '\r' ||
              c == '\n')) {
            return false;
        }
    }
    return true;
}

} // namespace

// All stores get the same database, which is what lets one lock and one transaction cover a change
// that touches several of them.
ZundService::ZundService(Database& db)
    : db_(db), game_(db), users_(db), points_(db), gifts_(db), transfers_(db) {}

// An absent field and an empty one look the same to the callers: both give an empty string.
std::string ZundService::Field(const Form& form, const std::string& name) {
    auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
}

// True for every state but GAME_ACTIVE, so it also covers the end of service, GAME_DETH. A caller
// that treats that state differently has to test it as well, as AddClientUser does.
bool ZundService::IsClosed() {
    return game_.State() != GAME_ACTIVE;
}

ZundService::Reply ZundService::Status(int status) {
    return {{"status", status}};
}

ZundService::Reply ZundService::MaintenanceReply() {
    return {{"status", ERROR_MAINTENANCE}, {"maintenance_common_remarks", game_.MaintenanceCommonRemarks()}};
}

std::optional<User> ZundService::UserOf(const Form& form) {
    return users_.Find(Field(form, "user_key"));
}

void ZundService::PutBalances(Reply& reply, const User& user) {
    reply["point"] = points_.PointsJson(user.id, game_.PointKinds());
    // The user is read again because the caller's copy may be older than the change it just made:
    // AddPoint loads the user first and sets the paid flag afterwards. The copy serves only as a
    // fallback.
    std::optional<User> fresh = users_.Find(user.key);
    reply["is_paid_user"] = fresh ? fresh->isPaid : user.isPaid;
    reply["game_id"] = game_.GameId();
}

// The reply to a point change: balances and the latest histories.
ZundService::Reply ZundService::PointsReply(int status, const User& user) {
    Reply reply = Status(status);
    PutBalances(reply, user);
    reply["point_histories"] = points_.HistoriesJson(user.id, kHistoryLimit);
    return reply;
}

// Members shared by the user-key, get-point and game-information replies.
void ZundService::PutStartUp(Reply& reply, const User* user) {
    reply["Game"] = game_.GameRecord();
    reply["game_id"] = game_.GameId();
    reply["notice_latest_datetime"] = game_.NoticeLatestDatetime();
    reply["datetime"] = clock_.NowJapanText();
    // Without a user, as in GetGameInfo, the reply carries the game members only and has no
    // balances, user state or gifts.
    if (user) {
        PutBalances(reply, *user);
        reply["client_user_id"] = user->id;
        reply["client_user_state"] = user->state;
        reply["gifts"] = gifts_.Open(user->id, clock_.NowJapanText());
    }
}

ZundService::Reply ZundService::AddClientUser(const Form& form) {
    auto lock = db_.WriteLock();
    game_.Sync();
    // Maintenance refuses with its remarks; after the service end a key is
    // still made, and the game record in the reply (state 400) makes the
    // game show its service-end dialog instead of a maintenance one.
    if (IsClosed() && game_.State() != GAME_DETH) {
        return MaintenanceReply();
    }
    std::string deviceName = Field(form, "device_name").substr(0, kMaxDeviceText);
    std::string deviceOs = Field(form, "device_os").substr(0, kMaxDeviceText);
    std::optional<User> user = users_.Create(deviceName, deviceOs, clock_.NowJapanText());
    if (!user) {
        return Status(ERROR_ADD_CLIENT_USER);
    }
    Reply reply = Status(SUCCESS_ADD_CLIENT_USER);
    reply["user_key"] = user->key;
    PutStartUp(reply, &*user);
    return reply;
}

ZundService::Reply ZundService::GetPoint(const Form& form) {
    auto lock = db_.ReadLock();
    Transaction snapshot(db_, Transaction::Kind::Read);
    // There is no IsClosed test here: the reply is also given while the game is closed and carries
    // the game record.
    game_.Sync();
    std::optional<User> user = UserOf(form);
    if (!user) {
        return Status(ERROR_CLIENT_USER_MISSING);
    }
    Reply reply = Status(SUCCESS_GET_POINT);
    PutStartUp(reply, &*user);
    reply["point_histories"] = points_.HistoriesJson(user->id, kHistoryLimit);
    std::optional<TransferRecord> transfer = transfers_.Current(user->id);
    // True only while a transfer has been issued and not yet completed; no transfer and a
    // completed one both give false.
    reply["is_inheritance"] = transfer.has_value() && !transfer->completed;
    if (auto force = game_.ForceUpdateInfo()) {
        reply["force_update_info"] = *force;
    }
    reply["ad_manages"] = game_.AdManagesText();
    return reply;
}

ZundService::Reply ZundService::GetGameInfo(const Form&) {
    auto lock = db_.ReadLock();
    Transaction snapshot(db_, Transaction::Kind::Read);
    game_.Sync();
    Reply reply = Status(SUCCESS_GET_GAME_INFO);
    PutStartUp(reply, nullptr);
    if (auto force = game_.ForceUpdateInfo()) {
        reply["force_update_info"] = *force;
    }
    reply["ad_manages"] = game_.AdManagesText();
    return reply;
}

ZundService::Reply ZundService::AddPoint(const Form& form) {
    auto lock = db_.WriteLock();
    game_.Sync();
    if (IsClosed()) {
        return MaintenanceReply();
    }
    std::optional<User> user = UserOf(form);
    if (!user) {
        return Status(ERROR_CLIENT_USER_MISSING);
    }
    // With exceptions turned off, unreadable text yields a discarded value that fails is_object(),
    // so a missing or broken "params" ends in an error status. An empty object passes, changes
    // nothing and gets a success reply.
    json params = json::parse(Field(form, "params"), nullptr, false);
    PointPart settlement, free;
    if (!params.is_object() || !ReadPart(params, "Settlement", "buy_date_key", nullptr, settlement) ||
        !ReadPart(params, "Free", "give_date_key", "give_reason", free)) {
        return Status(ERROR_ADD_SETTLEMENT);
    }
    const std::string now = clock_.NowJapanText();
    // Covers both parts, so a free part that fails also keeps the settlement part from being
    // committed. Every error return below leaves before Commit.
    Transaction tx(db_);
    // Each part is applied once per date key; a resend changes nothing.
    if (settlement.present && !points_.IsApplied(user->id, "settlement", settlement.dateKey)) {
        PointLedger::Balance b = points_.Get(user->id, settlement.pointKey);
        // A purchase that would pass the limit is refused whole, not cut to fit, unlike the points
        // of a gift in ReceiveGift.
        if (b.paid + settlement.count > PointLedger::kMaxBalance) {
            return Status(ERROR_ADD_SETTLEMENT);
        }
        b.paid += settlement.count;
        if (!points_.Set(user->id, settlement.pointKey, b) || !users_.SetPaid(user->id) ||
            !points_.AddHistory(user->id, settlement.pointKey, game_.PointIdOf(settlement.pointKey),
                                settlement.count, "SettlementHistory", std::nullopt, now) ||
            !points_.MarkApplied(user->id, "settlement", settlement.dateKey)) {
            return Status(ERROR_ADD_SETTLEMENT);
        }
    }
    if (free.present && !points_.IsApplied(user->id, "free", free.dateKey)) {
        // Read only after the settlement part is stored: if both parts use one key, an earlier
        // copy would write the old paid balance back.
        PointLedger::Balance b = points_.Get(user->id, free.pointKey);
        if (b.free + free.count > PointLedger::kMaxBalance) {
            return Status(ERROR_ADD_SETTLEMENT);
        }
        b.free += free.count;
        if (!points_.Set(user->id, free.pointKey, b) ||
            !points_.AddHistory(user->id, free.pointKey, game_.PointIdOf(free.pointKey), free.count,
                                "FreePointHistory", free.reason.value_or(0), now) ||
            !points_.MarkApplied(user->id, "free", free.dateKey)) {
            return Status(ERROR_ADD_SETTLEMENT);
        }
    }
    if (!tx.Commit()) {
        return Status(ERROR_ADD_SETTLEMENT);
    }
    return PointsReply(SUCCESS_ADD_SETTLEMENT, *user);
}

ZundService::Reply ZundService::UsePoint(const Form& form) {
    auto lock = db_.WriteLock();
    game_.Sync();
    if (IsClosed()) {
        return MaintenanceReply();
    }
    std::optional<User> user = UserOf(form);
    if (!user) {
        return Status(ERROR_CLIENT_USER_MISSING);
    }
    json params = json::parse(Field(form, "params"), nullptr, false);
    // Both parts may carry the same "use_date_key" value. They are marked under the separate kinds
    // "use_settlement" and "use_free", so one does not make the other look applied.
    PointPart paid, free;
    if (!params.is_object() || !ReadPart(params, "Settlement", "use_date_key", "reason", paid) ||
        !ReadPart(params, "Free", "use_date_key", "use_reason", free)) {
        return Status(ERROR_USE_HISTORY);
    }
    Transaction tx(db_);
    if (!SpendPart(points_, user->id, paid, &PointLedger::Balance::paid, "use_settlement") ||
        !SpendPart(points_, user->id, free, &PointLedger::Balance::free, "use_free")) {
        return Status(ERROR_USE_HISTORY);
    }
    if (!tx.Commit()) {
        return Status(ERROR_USE_HISTORY);
    }
    return PointsReply(SUCCESS_USE_HISTORY, *user);
}

ZundService::Reply ZundService::GetGift(const Form& form) {
    auto lock = db_.ReadLock();
    Transaction snapshot(db_, Transaction::Kind::Read);
    game_.Sync();
    std::optional<User> user = UserOf(form);
    if (!user) {
        return Status(ERROR_CLIENT_USER_MISSING);
    }
    json gifts = gifts_.Open(user->id, clock_.NowJapanText());
    // Having no open gifts is a normal result with its own status; the "gifts" array is sent in
    // both cases.
    Reply reply = Status(gifts.empty() ? EMPTY_GIFT : EXIST_GIFT);
    reply["gifts"] = std::move(gifts);
    return reply;
}

ZundService::Reply ZundService::ReceiveGift(const Form& form) {
    auto lock = db_.WriteLock();
    game_.Sync();
    std::optional<User> user = UserOf(form);
    if (!user) {
        return Status(ERROR_CLIENT_USER_MISSING);
    }
    std::optional<std::int64_t> giftId;
    // Only "1" asks for all gifts and leaves giftId empty. Any other value, or none, requires a
    // readable "gift_id".
    if (Field(form, "all_receive_gift") != "1") {
        std::int64_t id = 0;
        // The field is wrapped in a JSON string so that ReadInt applies its whole-text rule: "17"
        // is accepted, "17a" and an empty field are refused.
        if (!ReadInt(json(Field(form, "gift_id")), id)) {
            return Status(ERROR_RECEIVE_GIFT);
        }
        giftId = id;
    }
    const std::string now = clock_.NowJapanText();
    Transaction tx(db_);
    json received = gifts_.Receive(user->id, giftId, now);
    if (received.empty()) {
        return Status(ERROR_RECEIVE_GIFT);
    }
    // Point contents are granted here; the client adds item contents itself.
    for (const json& gift : received) {
        for (const json& content : gift["GiftContent"]) {
            std::int64_t pointId = 0, count = 0;
            // A missing member falls back to 0 and is then skipped by the tests for positive
            // values. That is how contents that are not points pass through here without failing
            // the gift.
            if (!content.is_object() || !ReadInt(content.value("point_id", json(0)), pointId) ||
                pointId <= 0 || !ReadInt(content.value("count", json(0)), count) || count <= 0) {
                continue;
            }
            std::string key = game_.PointKeyOf(static_cast<int>(pointId));
            if (key.empty()) {
                engine::Log::Warning("gift names an unknown point id " + std::to_string(pointId));
                continue;
            }
            // Read inside the loop so that several contents with the same key add up: grants of 10
            // and 20 on a balance of 5 give 15 and then 35.
            PointLedger::Balance b = points_.Get(user->id, key);
            // Gift points go to the free purse and stop at the limit, so a nearly full balance
            // does not make the gift fail.
            b.free = std::min(b.free + count, PointLedger::kMaxBalance);
            points_.Set(user->id, key, b);
            points_.AddHistory(user->id, key, static_cast<int>(pointId), count, "FreePointHistory", 3, now);
        }
    }
    if (!tx.Commit()) {
        return Status(ERROR_RECEIVE_GIFT);
    }
    Reply reply = Status(SUCCESS_RECEIVE_GIFT);
    reply["gifts"] = gifts_.Open(user->id, now);
    reply["received_gifts"] = std::move(received);
    PutBalances(reply, *user);
    return reply;
}

// Counts the user's failures in a sliding window. With 5 failures and 900 seconds, a check at
// second 10000 counts from second 9100, so the lock ends by itself as old failures drop out.
// Refused requests return before RecordFailure and do not prolong it.
bool ZundService::IsLockedOut(const User& user) {
    int maxFailures = game_.TransferSetting("max_failures", 5);
    int window = game_.TransferSetting("failure_window_seconds", 900);
    return transfers_.FailuresSince(user.id, clock_.NowSeconds() - window) >= maxFailures;
}

void ZundService::RecordFailure(const User& user) {
    transfers_.AddFailure(user.id, clock_.NowSeconds());
    // The log names the user id only; the password that was tried stays out of it.
    engine::Log::Warning("transfer password refused for user " + std::to_string(user.id));
}

ZundService::Reply ZundService::UploadSaveData(Form form) {
    auto lock = db_.WriteLock();
    game_.Sync();
    if (IsClosed()) {
        return MaintenanceReply();
    }
    std::optional<User> user = UserOf(form);
    if (!user) {
        return Status(ERROR_CLIENT_USER_MISSING);
    }
    // Despite its name, the "client_password" field holds the kind of upload here: the issuance
    // constant asks for a new password, and an empty value means a silent re-upload. The password
    // the client already has comes in "issued_client_password".
    const std::string backUpType = Field(form, "client_password");
    const std::string issued = Field(form, "issued_client_password");
    std::string savedata = std::move(form["savedata"]);
    // A client that did not percent-encode "+" has it decoded as a space.
    for (char& c : savedata) {
        // Has to run before IsBase64Text, which refuses spaces: "ab cd" becomes "ab+cd" and
        // passes.
        if (c == ' ') {
            c = '+';
        }
    }
    // Tested before the data is looked at: once the transfer made with this password is completed,
    // the old device is told so and nothing it uploads is stored.
    if (!issued.empty() && transfers_.IsCompletedPassword(user->id, issued)) {
        return Status(COMPLETE_INHERITANCE);
    }
    if (!IsBase64Text(savedata)) {
        return Status(ERROR_INHERITANCE);
    }
    if (backUpType == kIssuanceBackUpType) {
        std::string password;
        // Issue fills in password, and the reply below is where the client gets it in plain form.
        // Later requests can only be checked against the record's hash.
        std::optional<TransferRecord> record =
            transfers_.Issue(user->id, savedata, clock_.NowJapanText(), clock_.NowSeconds(), password);
        if (!record) {
            return Status(ERROR_INHERITANCE);
        }
        Reply reply = Status(ADD_INHERITANCE);
        reply["inheritance_created"] = record->created;
        reply["client_password"] = password;
        return reply;
    }
    if (!backUpType.empty()) {
        return Status(ERROR_INHERITANCE);
    }
    // Silent re-upload: same password, same issue time, new data. The
    // password is not stored, so the reply leaves it empty (the client keeps its own).
    std::optional<TransferRecord> current = transfers_.Current(user->id);
    // The order of the tests matters: current is used only after it is known to exist, and
    // ReplaceSavedata comes last so that data is replaced only after the password has matched.
    if (!current || current->completed || issued.empty() ||
        !PasswordHash::Verify(issued, current->passwordHash) ||
        !transfers_.ReplaceSavedata(current->id, savedata)) {
        return Status(ERROR_INHERITANCE);
    }
    Reply reply = Status(ADD_INHERITANCE);
    reply["inheritance_created"] = current->created;
    reply["client_password"] = "";
    return reply;
}

ZundService::Reply ZundService::ReceiveTransfer(const Form& form) {
    auto lock = db_.WriteLock();
    game_.Sync();
    if (IsClosed()) {
        return MaintenanceReply();
    }
    std::optional<User> user = UserOf(form);
    if (!user) {
        return Status(ERROR_CLIENT_USER_MISSING);
    }
    // Comes before any password check, so during the lock even the right password is refused. The
    // status is the same as for a wrong one; only the log tells them apart.
    if (IsLockedOut(*user)) {
        engine::Log::Warning("transfer receive refused for a while: too many wrong passwords");
        return Status(ERROR_CODE_MISSING);
    }
    const std::string password = Field(form, "client_password");
    std::optional<TransferRecord> current = transfers_.Current(user->id, true);
    if (!current || current->completed) {
        // Trying a password with no open transfer counts as a failure too, just like a wrong
        // password.
        RecordFailure(*user);
        return Status(ERROR_CODE_MISSING);
    }
    // The form test comes first, so text that cannot be a password is refused without computing a
    // hash.
    if (!UserStore::IsKeyForm(password) || !PasswordHash::Verify(password, current->passwordHash)) {
        RecordFailure(*user);
        return Status(ERROR_CODE_MISSING);
    }
    // Widened before multiplying, since a 32-bit product would overflow from 24856 days on. A
    // period of 30 days gives 2592000 seconds, and a record exactly that old is still accepted.
    std::int64_t period = static_cast<std::int64_t>(game_.InheritancePeriodDays()) * 86400;
    // The password was right at this point, so an expired transfer is refused without recording a
    // failure.
    if (clock_.NowSeconds() - current->createdAt > period) {
        return Status(ERROR_CODE_MISSING);
    }
    // Handing out the data does not complete the transfer. The client can ask again, for instance
    // after a lost reply, until CompleteTransfer marks the record.
    Reply reply = Status(RECEIVE_INHERITANCE_DATA);
    reply["user_key"] = user->key;
    reply["jsondata"] = std::move(current->savedata);
    PutBalances(reply, *user);
    reply["gifts"] = gifts_.Open(user->id, clock_.NowJapanText());
    return reply;
}

ZundService::Reply ZundService::CompleteTransfer(const Form& form) {
    auto lock = db_.WriteLock();
    game_.Sync();
    // The game state is not tested, so a transfer whose data was received before the game closed
    // can still be completed.
    std::optional<User> user = UserOf(form);
    if (!user) {
        return Status(ERROR_CLIENT_USER_MISSING);
    }
    const std::string password = Field(form, "client_password");
    if (IsLockedOut(*user)) {
        return Status(ERROR_CODE_MISSING);
    }
    std::optional<TransferRecord> current = transfers_.Current(user->id);
    if (!current || !UserStore::IsKeyForm(password) ||
        !PasswordHash::Verify(password, current->passwordHash)) {
        RecordFailure(*user);
        return Status(ERROR_CODE_MISSING);
    }
    // A record that is already completed skips the update and still gets the success reply, so
    // repeating the request with the right password does no harm.
    if (!current->completed && !transfers_.MarkCompleted(current->id, clock_.NowSeconds())) {
        return Status(ERROR_CODE_MISSING);
    }
    Reply reply = Status(COMPLETE_INHERITANCE);
    PutBalances(reply, *user);
    reply["Game"] = game_.GameRecord();
    return reply;
}

ZundService::Reply ZundService::CheckTransfer(const Form& form) {
    auto lock = db_.ReadLock();
    Transaction snapshot(db_, Transaction::Kind::Read);
    game_.Sync();
    std::optional<User> user = UserOf(form);
    if (!user) {
        return Status(ERROR_CLIENT_USER_MISSING);
    }
    const std::string password = Field(form, "client_password");
    // A malformed password, a wrong one and a transfer still open all lead to the same "not
    // completed" status below.
    if (UserStore::IsKeyForm(password) && transfers_.IsCompletedPassword(user->id, password)) {
        return Status(COMPLETE_INHERITANCE);
    }
    return Status(INHERITANCE_NOT_COMPLETED);
}

ZundService::Reply ZundService::SwitchInPreparation(const Form& form) {
    auto lock = db_.WriteLock();
    game_.Sync();
    std::optional<User> user = UserOf(form);
    if (!user) {
        return Status(ERROR_CLIENT_USER_MISSING);
    }
    const std::string flag = Field(form, "in_preparation");
    // Only the exact texts "0" and "1" are taken; a missing flag is an error and does not count as
    // "0".
    if (flag != "0" && flag != "1") {
        return Status(ERROR_INHERITANCE);
    }
    if (!users_.SetInPreparation(user->id, flag == "1")) {
        return Status(ERROR_INHERITANCE);
    }
    return Status(STATE_CHANGE_INHERITANCE);
}

ZundService::Reply ZundService::GameStatus(const std::string& gameIdText) {
    auto lock = db_.ReadLock();
    Transaction snapshot(db_, Transaction::Kind::Read);
    game_.Sync();
    // The ids are compared as text, so for game id 7 the path text "07" is another game.
    if (gameIdText != std::to_string(game_.GameId())) {
        return {{"status", ERROR_GAME_MISSING}, {"state", ERROR_GAME_MISSING}};
    }
    int state = game_.State();
    Reply reply = {{"status", state}, {"state", state}};
    if (state == GAME_MAINTENANCE) {
        reply["maintenance_common_remarks"] = game_.MaintenanceCommonRemarks();
    }
    return reply;
}

ZundService::Reply ZundService::HouseAds(const std::string& gameIdText) {
    auto lock = db_.ReadLock();
    Transaction snapshot(db_, Transaction::Kind::Read);
    game_.Sync();
    if (gameIdText != std::to_string(game_.GameId())) {
        return Status(ERROR_GAME_MISSING);
    }
    json ads = game_.Get("house_ads");
    // Stored data that is not an object is replaced by an empty one, so the client still gets a
    // success reply without ads.
    Reply reply = ads.is_object() ? ads : json::object();
    // Set after the stored data is copied, so a "status" member in that data cannot replace the
    // reply's own.
    reply["status"] = SUCCESS_GET_HOUSE_AD_INFO;
    return reply;
}

std::optional<ZundService::NoticeList> ZundService::Notices(const std::string& gameIdText) {
    auto lock = db_.ReadLock();
    game_.Sync();
    if (gameIdText != std::to_string(game_.GameId())) {
        return std::nullopt;
    }
    json game = game_.Get("game");
    // The game name falls back to an empty string when the stored game data is not an object or
    // has no name.
    std::string name = game.is_object() ? game.value("name", std::string()) : std::string();
    return NoticeList{game_.Get("notices"), name};
}

// Needs no lock or sync, as it reads only the clock and no stored data.
ZundService::Reply ZundService::ServerTime() {
    return {{"datetime", clock_.NowJapanText()}};
}

} // namespace server
