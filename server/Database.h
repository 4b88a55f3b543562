#pragma once

#include "server/Statement.h"

#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;

namespace server {

// The server's SQLite connection. One connection serves every request thread;
// callers hold Lock() for the whole of one request so its reads and writes
// form one unit.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating) the file, or SQLite's in-memory database for ":memory:".
    bool Open(const std::string& path);
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Runs SQL without parameters (schema, pragmas, transactions).
    bool Exec(std::string_view sql);
    Statement Prepare(std::string_view sql) { return Statement(db_, sql); }
    std::int64_t LastInsertId() const;
    // Changes made by other connections since the last call (admin command).
    std::int64_t DataVersion();

    std::recursive_mutex& Mutex() { return mutex_; }

private:
    sqlite3* db_ = nullptr;
    std::string error_;
    std::recursive_mutex mutex_;
};

} // namespace server
