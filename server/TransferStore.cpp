/*
 * Keeps issued transfer passwords with their save data in one table and failed attempts in
 * another. Issue marks the user's earlier rows as superseded and adds a new one, which Current
 * then finds; MarkCompleted flags a row so that IsCompletedPassword can recognise its password
 * later. Each public method takes the database's read or write lock itself.
 */
#include "server/TransferStore.h"

#include "server/PasswordHash.h"
#include "server/RandomText.h"
#include "server/Transaction.h"

namespace server {

namespace {

// The column numbers follow the order of the SELECT lists in Current, so change them together. The
// save data comes last, which leaves columns 0 to 5 the same in both queries.
TransferRecord Read(Statement& st, bool withSavedata) {
    TransferRecord r;
    r.id = st.Int(0);
    r.userId = st.Int(1);
    r.passwordHash = st.Text(2);
    r.created = st.Text(3);
    r.createdAt = st.Int(4);
    r.completed = st.Int(5) != 0;
    if (withSavedata) {
        r.savedata = st.Text(6);
    }
    return r;
}

} // namespace

std::optional<TransferRecord> TransferStore::Current(std::int64_t userId, bool withSavedata) {
    auto lock = db_.ReadLock();
    Statement st =
        db_.Prepare(withSavedata ? "SELECT id, user_id, password_hash, created, created_at, completed, "
                                   "savedata FROM transfers WHERE user_id = ?1 AND superseded = 0 "
                                   "ORDER BY id DESC LIMIT 1"
                                 : "SELECT id, user_id, password_hash, created, created_at, completed "
                                   "FROM transfers WHERE user_id = ?1 AND superseded = 0 "
                                   "ORDER BY id DESC LIMIT 1");
    st.Bind(1, userId);
    if (!st.Step()) {
        return std::nullopt;
    }
    return Read(st, withSavedata);
}

std::optional<TransferRecord> TransferStore::Issue(std::int64_t userId, const std::string& savedata,
                                                   const std::string& created, std::int64_t createdAt,
                                                   std::string& password) {
    password = RandomText::LowerAlnum(kPasswordLength);
    // The hash is made before the write lock is taken, so other requests do not wait for it. Empty
    // text from either step means failure, and the caller's password is then cleared.
    std::string hash = password.empty() ? std::string() : PasswordHash::Make(password);
    if (hash.empty()) {
        password.clear();
        return std::nullopt;
    }
    // Declared before the transaction and so released after it: a rollback on an early return
    // still runs under the lock.
    auto lock = db_.WriteLock();
    Transaction tx(db_);
    // Must come before the insert, or the new row would be superseded too.
    if (!db_.Prepare("UPDATE transfers SET superseded = 1 WHERE user_id = ?1").Bind(1, userId).Run()) {
        return std::nullopt;
    }
    Statement st = db_.Prepare("INSERT INTO transfers(user_id, password_hash, created, created_at, savedata) "
                               "VALUES(?1, ?2, ?3, ?4, ?5)");
    if (!st.Bind(1, userId).Bind(2, hash).Bind(3, created).Bind(4, createdAt).BindLarge(5, savedata).Run()) {
        return std::nullopt;
    }
    TransferRecord r;
    // Read while the lock is still held, before another insert can change the last id.
    r.id = db_.LastInsertId();
    r.userId = userId;
    r.passwordHash = hash;
    r.created = created;
    r.createdAt = createdAt;
    if (!tx.Commit()) {
        return std::nullopt;
    }
    return r;
}

bool TransferStore::ReplaceSavedata(std::int64_t transferId, const std::string& savedata) {
    auto lock = db_.WriteLock();
    return db_.Prepare("UPDATE transfers SET savedata = ?2 WHERE id = ?1")
        .Bind(1, transferId)
        .BindLarge(2, savedata)
        .Run();
}

bool TransferStore::MarkCompleted(std::int64_t transferId, std::int64_t at) {
    auto lock = db_.WriteLock();
    return db_.Prepare("UPDATE transfers SET completed = 1, completed_at = ?2 WHERE id = ?1")
        .Bind(1, transferId)
        .Bind(2, at)
        .Run();
}

// The hashes are salted, so SQL cannot search for the password; each row is verified in turn,
// newest first. Superseded rows count too.
bool TransferStore::IsCompletedPassword(std::int64_t userId, const std::string& password) {
    auto lock = db_.ReadLock();
    Statement st = db_.Prepare(
        "SELECT password_hash FROM transfers WHERE user_id = ?1 AND completed = 1 ORDER BY id DESC LIMIT ?2");
    st.Bind(1, userId).Bind(2, kHistoryChecked);
    while (st.Step()) {
        if (PasswordHash::Verify(password, st.Text(0))) {
            return true;
        }
    }
    return false;
}

int TransferStore::FailuresSince(std::int64_t userId, std::int64_t since) {
    auto lock = db_.ReadLock();
    // The bound is inclusive: entries at 100 and 160 with since 100 give 2.
    Statement st = db_.Prepare("SELECT COUNT(*) FROM transfer_failures WHERE user_id = ?1 AND at >= ?2");
    st.Bind(1, userId).Bind(2, since);
    return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

bool TransferStore::AddFailure(std::int64_t userId, std::int64_t at) {
    // With at = 100000, this user's entries before 13600 are deleted, so a FailuresSince window
    // longer than 86400 seconds would miss some.
    auto lock = db_.WriteLock();
    // Old entries only matter inside the window; keep the table small.
    db_.Prepare("DELETE FROM transfer_failures WHERE user_id = ?1 AND at < ?2")
        .Bind(1, userId)
        .Bind(2, at - 86400)
        .Run();
    return db_.Prepare("INSERT INTO transfer_failures(user_id, at) VALUES(?1, ?2)")
        .Bind(1, userId)
        .Bind(2, at)
        .Run();
}

} // namespace server
