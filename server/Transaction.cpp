/*
 * Sends BEGIN when built, then COMMIT on request or ROLLBACK from the destructor, as statements on
 * one Database.
 */
#include "server/Transaction.h"

namespace server {

Transaction::Transaction(Database& db, Kind kind) : db_(db) {
    db_.Prepare(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN").Run();
}

Transaction::~Transaction() {
    if (!done_) {
        db_.Prepare("ROLLBACK").Run();
    }
}

bool Transaction::Commit() {
    done_ = true;
    return db_.Prepare("COMMIT").Run();
}

} // namespace server
