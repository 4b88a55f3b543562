/*
 * Carries an SQLite statement through binding, stepping and reading columns. When there is no
 * usable statement the handle is null and failed_ is set: binds and steps then do nothing and Run
 * returns false, so callers can chain calls and test only the result. The destructor finalizes an
 * owned handle and hands back a borrowed one.
 */
#include "server/Statement.h"

#include "engine/util/Log.h"

#include <sqlite3.h>

namespace server {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        engine::Log::Error(std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
        stmt_ = nullptr;
        failed_ = true;
    }
}

Statement::Statement(sqlite3* db, Cached* cached) : db_(db), cached_(cached) {
    if (cached) {
        stmt_ = cached->stmt;
        cached->inUse = true;
    } else {
        failed_ = true;
    }
}

Statement::~Statement() {
    if (!cached_) {
        sqlite3_finalize(stmt_);
        return;
    }
    // The reset ends a read left half done, and clearing drops this use's values, including
    // pointers bound without a copy, before the next borrower comes.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    cached_->inUse = false;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (stmt_) {
        sqlite3_bind_int64(stmt_, index, value);
    }
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    if (stmt_) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be a temporary.
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

Statement& Statement::BindLarge(int index, std::string_view value) {
    if (stmt_) {
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    }
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (stmt_) {
        sqlite3_bind_null(stmt_, index);
    }
    return *this;
}

bool Statement::Step() {
    if (!stmt_) {
        return false;
    }
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        failed_ = true;
        // The low byte is the primary code: 2067, a UNIQUE failure, gives 19. Constraint failures
        // are not logged, as a caller may expect them and retry.
        constraint_ = (rc & 0xff) == SQLITE_CONSTRAINT;
        if (!constraint_) {
            engine::Log::Error(std::string("SQL step failed: ") + sqlite3_errmsg(db_));
        }
    }
    return false;
}

bool Statement::Run() {
    while (Step()) {
    }
    return !failed_;
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) {
        return {};
    }
    // The byte count keeps text with embedded zeros whole.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

} // namespace server
