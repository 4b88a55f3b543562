#include "server/Database.h"

#include "engine/util/Log.h"

#include <sqlite3.h>

namespace server {

Database::~Database() {
    sqlite3_close(db_);
}

bool Database::Open(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA foreign_keys = ON");
    if (path != ":memory:") {
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = NORMAL");
    }
    return true;
}

bool Database::Exec(std::string_view sql) {
    char* message = nullptr;
    std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = message ? message : "unknown error";
        sqlite3_free(message);
        engine::Log::Error("SQL failed: " + error_);
        return false;
    }
    return true;
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

std::int64_t Database::DataVersion() {
    Statement st = Prepare("PRAGMA data_version");
    return st.Step() ? st.Int(0) : 0;
}

} // namespace server
