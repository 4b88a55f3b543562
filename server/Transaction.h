#pragma once

#include "server/Database.h"

namespace server {

// Begins a transaction; rolls it back unless Commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    bool Commit();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace server
