/*
 * Hands each thread its own SQLite connection to a database file, or one shared connection for the
 * in-memory database. Exec, Prepare and LastInsertId all reach SQLite through Local(), which finds
 * the calling thread's connection or opens it on first use. Open must come first, because it sets
 * the path and the mode that Local() and the lock methods rely on.
 */
#include "server/Database.h"

#include "engine/util/Log.h"

#include <sqlite3.h>

#include <atomic>

namespace server {

namespace {

// Numbering starts at 1 so that the 0 a thread begins with in Local() matches no database. A
// number, unlike an address, is not reused when one Database is destroyed and another created.
std::atomic<std::uint64_t> nextDatabaseId{1};

// Together with std::equal_to<>, is_transparent lets Prepare look up a string_view without
// building a std::string for each call.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

} // namespace

// One SQLite connection with its prepared statements, keyed by their SQL.
struct Database::Connection {
    sqlite3* db = nullptr;
    std::unordered_map<std::string, Statement::Cached, TextHash, std::equal_to<>> statements;

    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    ~Connection() {
        for (auto& [sql, cached] : statements) {
            sqlite3_finalize(cached.stmt);
        }
        sqlite3_close(db);
    }
};

Database::Database() : id_(nextDatabaseId++) {}

Database::~Database() = default;

std::unique_ptr<Database::Connection> Database::Connect() {
    auto connection = std::make_unique<Connection>();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &connection->db, flags, nullptr) != SQLITE_OK) {
        error_ = connection->db ? sqlite3_errmsg(connection->db) : "out of memory";
        engine::Log::Error("cannot open the database: " + error_);
        return connection;
    }
    sqlite3_busy_timeout(connection->db, 5000);
    // SQLite keeps this setting per connection and not in the file, so each new connection has to
    // set it again.
    sqlite3_exec(connection->db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    if (!shared_) {
        sqlite3_exec(connection->db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        // Many connections: keep each one's page cache small.
        sqlite3_exec(connection->db, "PRAGMA cache_size = -1024", nullptr, nullptr, nullptr);
    }
    return connection;
}

bool Database::Open(const std::string& path) {
    path_ = path;
    // Each separate connection to ":memory:" would get its own empty database, so all threads have
    // to share one.
    shared_ = path == ":memory:";
    std::unique_ptr<Connection> first = Connect();
    if (!first->db) {
        return false;
    }
    if (shared_) {
        sharedConnection_ = std::move(first);
    } else {
        char* message = nullptr;
        // Write-ahead logging is recorded in the database file itself, so setting it on the first
        // connection is enough. A failure is only logged and opening goes on.
        if (sqlite3_exec(first->db, "PRAGMA journal_mode = WAL", nullptr, nullptr, &message) != SQLITE_OK) {
            engine::Log::Warning(std::string("no write-ahead log: ") + (message ? message : ""));
            sqlite3_free(message);
        }
        std::lock_guard lock(connectionsMutex_);
        // Filed under the opening thread's id, so that Local() finds this connection there instead
        // of opening a second one.
        connections_[std::this_thread::get_id()] = std::move(first);
    }
    opened_ = true;
    return true;
}

Database::Connection& Database::Local() {
    if (shared_) {
        return *sharedConnection_;
    }
    // Most calls come from the thread that used this database last.
    thread_local std::uint64_t lastId = 0;
    thread_local Connection* last = nullptr;
    // This path takes no lock. The remembered pointer stays good because connections_ never drops
    // an entry while the Database lives, and a rehash moves the unique_ptr but not the Connection
    // it owns.
    if (lastId == id_) {
        return *last;
    }
    std::lock_guard lock(connectionsMutex_);
    std::unique_ptr<Connection>& slot = connections_[std::this_thread::get_id()];
    if (!slot) {
        slot = Connect();
    }
    lastId = id_;
    last = slot.get();
    return *slot;
}

Database::Lock Database::ReadLock() {
    return shared_ ? Lock(writeMutex_) : Lock();
}

Database::Lock Database::WriteLock() {
    // The mutex is recursive, so a thread that holds it may call code that locks again, as
    // GameStore::Set does through Load on the in-memory database.
    return Lock(writeMutex_);
}

bool Database::Exec(std::string_view sql) {
    char* message = nullptr;
    // sqlite3_exec needs a terminating NUL, which a string_view does not promise.
    std::string text(sql);
    if (sqlite3_exec(Local().db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = message ? message : "unknown error";
        sqlite3_free(message);
        engine::Log::Error("SQL failed: " + error_);
        return false;
    }
    return true;
}

Statement Database::Prepare(std::string_view sql) {
    Connection& connection = Local();
    auto it = connection.statements.find(sql);
    if (it == connection.statements.end()) {
        Statement::Cached cached;
        if (sqlite3_prepare_v3(connection.db, sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &cached.stmt, nullptr) != SQLITE_OK) {
            engine::Log::Error(std::string("SQL prepare failed: ") + sqlite3_errmsg(connection.db));
            // The cast selects the constructor that takes a cached entry rather than the one that
            // takes SQL text.
            return Statement(connection.db, static_cast<Statement::Cached*>(nullptr));
        }
        it = connection.statements.emplace(std::string(sql), cached).first;
    }
    if (it->second.inUse) {
        // The same statement is still stepping further up the stack.
        return Statement(connection.db, sql);
    }
    // The Statement keeps a pointer into the map, which stays valid when later statements are
    // added, since unordered_map does not move its elements.
    return Statement(connection.db, &it->second);
}

// SQLite counts this per connection, so on a database file call it from the thread that did the
// insert.
std::int64_t Database::LastInsertId() {
    return sqlite3_last_insert_rowid(Local().db);
}

} // namespace server
