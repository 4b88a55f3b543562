#pragma once

#include "server/Database.h"

namespace server {

// Begins a transaction; rolls it back unless Commit() was called. A write
// transaction takes the database's write lock at once; a read transaction
// only gives the reads of one request one consistent view.
class Transaction {
public:
    enum class Kind { Write, Read };
    explicit Transaction(Database& db, Kind kind = Kind::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Commit();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace server
