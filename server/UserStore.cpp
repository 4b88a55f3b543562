/*
 * Stores accounts and finds them by a random key. Create draws a key and lets the database refuse
 * a duplicate, Find rejects badly formed keys before it runs a query, and the setters change one
 * column by the numeric id that both return. Each method that uses the database takes its own read
 * or write lock.
 */
#include "server/UserStore.h"

#include "engine/util/Log.h"
#include "server/RandomText.h"

namespace server {

// The limit of 64 is wider than kKeyLength, so keys of other lengths pass. Empty text does not.
bool UserStore::IsKeyForm(const std::string& key) {
    if (key.empty() || key.size() > 64) {
        return false;
    }
    for (char c : key) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

std::optional<User> UserStore::Create(const std::string& deviceName, const std::string& deviceOs,
                                      const std::string& createdText) {
    auto lock = db_.WriteLock();
    // Each attempt draws a new key. Only a constraint failure leads to another try; any other
    // error ends the call at once, and five clashes in a row give nullopt.
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::string key = RandomText::LowerAlnum(kKeyLength);
        if (key.empty()) {
            engine::Log::Error("random source failed; no user key made");
            return std::nullopt;
        }
        Statement st = db_.Prepare(
            "INSERT INTO users(user_key, device_name, device_os, created) VALUES(?1, ?2, ?3, ?4)");
        st.Bind(1, key).Bind(2, deviceName).Bind(3, deviceOs).Bind(4, createdText);
        if (st.Run()) {
            // Only id and key are filled in; the flags keep the defaults of User and are not read
            // back.
            User user;
            user.id = db_.LastInsertId();
            user.key = key;
            return user;
        }
        if (!st.ConstraintFailed()) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<User> UserStore::Find(const std::string& key) {
    if (!IsKeyForm(key)) {
        return std::nullopt;
    }
    auto lock = db_.ReadLock();
    Statement st =
        db_.Prepare("SELECT id, user_key, state, is_paid, in_preparation FROM users WHERE user_key = ?1");
    st.Bind(1, key);
    if (!st.Step()) {
        return std::nullopt;
    }
    User user;
    user.id = st.Int(0);
    user.key = st.Text(1);
    user.state = static_cast<int>(st.Int(2));
    user.isPaid = st.Int(3) != 0;
    user.inPreparation = st.Int(4) != 0;
    return user;
}

// True means that SQLite reported no error, so an id without a row gives true as well. The same
// holds for the two setters below.
bool UserStore::SetPaid(std::int64_t userId) {
    auto lock = db_.WriteLock();
    return db_.Prepare("UPDATE users SET is_paid = 1 WHERE id = ?1").Bind(1, userId).Run();
}

bool UserStore::SetInPreparation(std::int64_t userId, bool flag) {
    auto lock = db_.WriteLock();
    return db_.Prepare("UPDATE users SET in_preparation = ?2 WHERE id = ?1")
        .Bind(1, userId)
        .Bind(2, flag ? 1 : 0)
        .Run();
}

bool UserStore::SetState(std::int64_t userId, int state) {
    auto lock = db_.WriteLock();
    return db_.Prepare("UPDATE users SET state = ?2 WHERE id = ?1").Bind(1, userId).Bind(2, state).Run();
}

std::int64_t UserStore::Count() {
    auto lock = db_.ReadLock();
    Statement st = db_.Prepare("SELECT COUNT(*) FROM users");
    return st.Step() ? st.Int(0) : 0;
}

} // namespace server
