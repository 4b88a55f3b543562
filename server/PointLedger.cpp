/*
 * Reads and writes three separate records of a user: current balances, history entries and keys of
 * requests already applied. Each method takes the lock for its own statement only, and none calls
 * another. Set therefore writes no history and marks no key; a caller that needs these to go
 * together has to make the calls itself and hold them together.
 */
#include "server/PointLedger.h"

namespace server {

using nlohmann::json;

// A user without a row for this key gets 0 and 0, the same as a row of zeros.
PointLedger::Balance PointLedger::Get(std::int64_t userId, const std::string& pointKey) {
    auto lock = db_.ReadLock();
    Statement st = db_.Prepare("SELECT free, paid FROM balances WHERE user_id = ?1 AND point_key = ?2");
    st.Bind(1, userId).Bind(2, pointKey);
    Balance balance;
    if (st.Step()) {
        balance.free = st.Int(0);
        balance.paid = st.Int(1);
    }
    return balance;
}

// Replaces both amounts and adds nothing: with 100 free points held, storing 30 leaves 30. A
// caller that grants points must first add them to what Get returned. The update branch depends on
// the table's primary key of user and point key.
bool PointLedger::Set(std::int64_t userId, const std::string& pointKey, Balance balance) {
    auto lock = db_.WriteLock();
    return db_
        .Prepare("INSERT INTO balances(user_id, point_key, free, paid) VALUES(?1, ?2, ?3, ?4) "
                 "ON CONFLICT(user_id, point_key) DO UPDATE SET free = excluded.free, paid = excluded.paid")
        .Bind(1, userId)
        .Bind(2, pointKey)
        .Bind(3, balance.free)
        .Bind(4, balance.paid)
        .Run();
}

json PointLedger::PointsJson(std::int64_t userId, const json& kinds) {
    json points = json::object();
    // Zeros go in first so that a listed kind appears even when the user has no row for it.
    // Entries without a text point_key are skipped.
    for (const json& kind : kinds) {
        if (kind.is_object() && kind.contains("point_key") && kind["point_key"].is_string()) {
            points[kind["point_key"].get<std::string>()] = {{"free", 0}, {"compensation", 0}};
        }
    }
    auto lock = db_.ReadLock();
    Statement st =
        db_.Prepare("SELECT point_key, free, paid FROM balances WHERE user_id = ?1 ORDER BY point_key");
    st.Bind(1, userId);
    while (st.Step()) {
        // Overwrites the zeros of a listed kind and adds kinds that are held but not listed. The
        // paid amount goes out under the name "compensation": a row with 5 free and 2 paid gives 5
        // and 2 under "free" and "compensation".
        points[st.Text(0)] = {{"free", st.Int(1)}, {"compensation", st.Int(2)}};
    }
    return points;
}

json PointLedger::HistoriesJson(std::int64_t userId, int limit) {
    auto lock = db_.ReadLock();
    // Newest means last inserted: the order follows id, not the datetime text.
    Statement st = db_.Prepare("SELECT point_id, count, type, reason, datetime FROM point_histories "
                               "WHERE user_id = ?1 ORDER BY id DESC LIMIT ?2");
    st.Bind(1, userId).Bind(2, limit);
    json list = json::array();
    while (st.Step()) {
        json entry = {
            {"point_id", st.Int(0)}, {"count", st.Int(1)}, {"type", st.Text(2)}, {"datetime", st.Text(4)}};
        // The member is left out when no reason was stored, which keeps that case apart from a
        // stored 0.
        if (!st.IsNull(3)) {
            entry["reason"] = st.Int(3);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

bool PointLedger::AddHistory(std::int64_t userId, const std::string& pointKey, int pointId,
                             std::int64_t count, const std::string& type, std::optional<int> reason,
                             const std::string& datetime) {
    auto lock = db_.WriteLock();
    Statement st =
        db_.Prepare("INSERT INTO point_histories(user_id, point_key, point_id, count, type, reason, "
                    "datetime) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    // Parameter 6 is bound on its own below, because a missing reason has to be stored as NULL.
    st.Bind(1, userId).Bind(2, pointKey).Bind(3, pointId).Bind(4, count).Bind(5, type).Bind(7, datetime);
    if (reason) {
        st.Bind(6, *reason);
    } else {
        st.BindNull(6);
    }
    return st.Run();
}

// The row's existence is the whole answer, so the query selects a constant and one step is enough.
bool PointLedger::IsApplied(std::int64_t userId, const std::string& kind, const std::string& dateKey) {
    auto lock = db_.ReadLock();
    Statement st =
        db_.Prepare("SELECT 1 FROM applied_keys WHERE user_id = ?1 AND kind = ?2 AND date_key = ?3");
    st.Bind(1, userId).Bind(2, kind).Bind(3, dateKey);
    return st.Step();
}

// A key that is already there keeps its single row and raises no constraint error, so marking
// twice is harmless. To learn whether a key was new, ask IsApplied first.
bool PointLedger::MarkApplied(std::int64_t userId, const std::string& kind, const std::string& dateKey) {
    auto lock = db_.WriteLock();
    return db_.Prepare("INSERT OR IGNORE INTO applied_keys(user_id, kind, date_key) VALUES(?1, ?2, ?3)")
        .Bind(1, userId)
        .Bind(2, kind)
        .Bind(3, dateKey)
        .Run();
}

} // namespace server
