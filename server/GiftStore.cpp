/*
 * Keeps gifts as database rows, with their contents stored as JSON text, and turns the rows back
 * into reply objects. Receive takes its candidates from Open, so both share one rule for which
 * gifts can still be taken. A received gift stays in the table with its flag set; no row is
 * deleted here.
 */
#include "server/GiftStore.h"

namespace server {

using nlohmann::json;

namespace {

json GiftJson(Statement& st) {
    // The false argument turns parse exceptions off: unreadable text gives a discarded value,
    // which is not an array, so one bad row yields empty contents instead of failing the whole
    // list.
    json contents = json::parse(st.Text(4), nullptr, false);
    return {{"id", st.Int(0)},
            {"name", st.Text(1)},
            {"start_datetime", st.Text(2)},
            {"end_datetime", st.Text(3)},
            {"GiftContent", contents.is_array() ? contents : json::array()}};
}

} // namespace

std::optional<std::int64_t> GiftStore::Add(std::int64_t userId, const std::string& name,
                                           const std::string& start, const std::string& end,
                                           const json& contents) {
    auto lock = db_.WriteLock();
    Statement st = db_.Prepare("INSERT INTO gifts(user_id, name, start_datetime, end_datetime, contents) "
                               "VALUES(?1, ?2, ?3, ?4, ?5)");
    if (!st.Bind(1, userId).Bind(2, name).Bind(3, start).Bind(4, end).Bind(5, contents.dump()).Run()) {
        return std::nullopt;
    }
    return db_.LastInsertId();
}

json GiftStore::Open(std::int64_t userId, const std::string& now) {
    auto lock = db_.ReadLock();
    // Both ends of the period count, so a gift whose end text equals now is still open.
    Statement st = db_.Prepare("SELECT id, name, start_datetime, end_datetime, contents FROM gifts "
                               "WHERE user_id = ?1 AND received = 0 AND start_datetime <= ?2 AND "
                               "end_datetime >= ?2 ORDER BY start_datetime, id");
    st.Bind(1, userId).Bind(2, now);
    json list = json::array();
    while (st.Step()) {
        list.push_back(GiftJson(st));
    }
    return list;
}

json GiftStore::Receive(std::int64_t userId, std::optional<std::int64_t> giftId, const std::string& now) {
    // Held from the selection to the last update, so the list and the flags belong together. Open
    // takes the read lock inside it, so the locks must allow that nesting on one thread.
    auto lock = db_.WriteLock();
    json received = json::array();
    for (const json& gift : Open(userId, now)) {
        // Open has already filtered by user, so an id that belongs to someone else matches nothing
        // and the result stays empty.
        if (giftId && gift["id"].get<std::int64_t>() != *giftId) {
            continue;
        }
        Statement st = db_.Prepare("UPDATE gifts SET received = 1 WHERE id = ?1 AND received = 0");
        if (st.Bind(1, gift["id"].get<std::int64_t>()).Run()) {
            received.push_back(gift);
        }
    }
    return received;
}

} // namespace server
