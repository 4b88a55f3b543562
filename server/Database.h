#pragma once

#include "server/Statement.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

struct sqlite3;

namespace server {

// The server's SQLite database. A database file is used in write-ahead-log
// mode with one connection per thread, so readers never wait for each other
// or for a writer; writers take WriteLock() around what they change. The
// in-memory database (":memory:") has a single connection, and there every
// request takes the one lock for its whole run. Each connection prepares a
// statement once and reuses it.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating) the file, or SQLite's in-memory database for ":memory:".
    bool Open(const std::string& path);
    bool IsOpen() const { return opened_; }
    const std::string& Error() const { return error_; }

    // Runs SQL without parameters (schema, pragmas).
    bool Exec(std::string_view sql);
    // The calling thread's prepared statement for sql; bindings are cleared
    // when the Statement goes out of scope.
    Statement Prepare(std::string_view sql);
    std::int64_t LastInsertId();

    using Lock = std::unique_lock<std::recursive_mutex>;
    // Held by requests that only read: nothing on a database file.
    Lock ReadLock();
    // Held by everything that writes, for the whole of its change.
    Lock WriteLock();
    // The mutex behind WriteLock(), for callers that lock it themselves.
    std::recursive_mutex& Mutex() { return writeMutex_; }

private:
    struct Connection;
    Connection& Local();
    std::unique_ptr<Connection> Connect();

    std::string path_;
    bool opened_ = false;
    bool shared_ = false;
    std::string error_;
    const std::uint64_t id_;
    std::recursive_mutex writeMutex_;
    std::mutex connectionsMutex_;
    std::unordered_map<std::thread::id, std::unique_ptr<Connection>> connections_;
    std::unique_ptr<Connection> sharedConnection_;
};

} // namespace server
