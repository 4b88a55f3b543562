#include "server/Transaction.h"

namespace server {

Transaction::Transaction(Database& db) : db_(db) {
    db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_) {
        db_.Exec("ROLLBACK");
    }
}

bool Transaction::Commit() {
    done_ = true;
    return db_.Exec("COMMIT");
}

} // namespace server
