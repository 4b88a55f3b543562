#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// One prepared SQL statement. Values reach SQLite only through Bind*, never
// through the SQL text.
class Statement {
public:
    // A statement a connection keeps prepared for reuse.
    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };

    // Prepares sql for this one use.
    Statement(sqlite3* db, std::string_view sql);
    // Borrows a kept statement (none: a failed statement) and gives it back,
    // reset, at the end.
    Statement(sqlite3* db, Cached* cached);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt_ != nullptr; }

    // Parameters are numbered from 1 as in SQLite.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& BindNull(int index);
    // Binds without a copy: value must stay alive and unchanged until the
    // statement has run (large texts such as save data).
    Statement& BindLarge(int index, std::string_view value);

    // True while a row is available; false at the end or on an error.
    bool Step();
    // Runs to completion; true when SQLite reported no error.
    bool Run();
    bool Failed() const { return failed_; }
    // The last step failed on a UNIQUE or PRIMARY KEY constraint.
    bool ConstraintFailed() const { return constraint_; }

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    Cached* cached_ = nullptr;
    bool failed_ = false;
    bool constraint_ = false;
};

} // namespace server
