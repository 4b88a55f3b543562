/*
 * Brings an SQLite database to the layout the server's queries expect, in one script. Every
 * statement leaves existing objects and rows alone, so it can run on a new database as well as on
 * one that already holds data.
 */
#include "server/Schema.h"

namespace server {

// A table that already exists is not compared with its definition here. A column added to this
// script reaches new databases only; existing ones need an ALTER TABLE of their own.
bool Schema::Apply(Database& db) {
    // The composite primary keys are more than indexes: the balance upsert and the ignored
    // duplicates in applied_keys depend on them. settings_version holds a single row, forced by
    // the check on id, and a repeated run keeps its count. The triggers raise it once per settings
    // row touched, so a statement that deletes three rows adds 3; readers should test whether the
    // version differs, not by how much. SQLite enforces the REFERENCES clauses only on connections
    // where foreign keys are switched on.
    return db.Exec(R"SQL(
CREATE TABLE IF NOT EXISTS settings (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_key TEXT NOT NULL UNIQUE,
    state INTEGER NOT NULL DEFAULT 0,
    is_paid INTEGER NOT NULL DEFAULT 0,
    in_preparation INTEGER NOT NULL DEFAULT 0,
    device_name TEXT NOT NULL DEFAULT '',
    device_os TEXT NOT NULL DEFAULT '',
    created TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS balances (
    user_id INTEGER NOT NULL REFERENCES users(id),
    point_key TEXT NOT NULL,
    free INTEGER NOT NULL DEFAULT 0,
    paid INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, point_key)
);
CREATE TABLE IF NOT EXISTS point_histories (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users(id),
    point_key TEXT NOT NULL,
    point_id INTEGER NOT NULL,
    count INTEGER NOT NULL,
    type TEXT NOT NULL,
    reason INTEGER,
    datetime TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS point_histories_user ON point_histories(user_id, id);
CREATE TABLE IF NOT EXISTS applied_keys (
    user_id INTEGER NOT NULL REFERENCES users(id),
    kind TEXT NOT NULL,
    date_key TEXT NOT NULL,
    PRIMARY KEY (user_id, kind, date_key)
);
CREATE TABLE IF NOT EXISTS gifts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users(id),
    name TEXT NOT NULL,
    start_datetime TEXT NOT NULL,
    end_datetime TEXT NOT NULL,
    contents TEXT NOT NULL,
    received INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS gifts_user ON gifts(user_id, received);
CREATE TABLE IF NOT EXISTS transfers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users(id),
    password_hash TEXT NOT NULL,
    created TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    savedata TEXT NOT NULL,
    completed INTEGER NOT NULL DEFAULT 0,
    superseded INTEGER NOT NULL DEFAULT 0,
    completed_at INTEGER
);
CREATE INDEX IF NOT EXISTS transfers_user ON transfers(user_id, id);
CREATE TABLE IF NOT EXISTS transfer_failures (
    user_id INTEGER NOT NULL REFERENCES users(id),
    at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS transfer_failures_user ON transfer_failures(user_id, at);
CREATE TABLE IF NOT EXISTS settings_version (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    version INTEGER NOT NULL
);
INSERT OR IGNORE INTO settings_version(id, version) VALUES(1, 0);
CREATE TRIGGER IF NOT EXISTS settings_added AFTER INSERT ON settings
BEGIN UPDATE settings_version SET version = version + 1; END;
CREATE TRIGGER IF NOT EXISTS settings_changed AFTER UPDATE ON settings
BEGIN UPDATE settings_version SET version = version + 1; END;
CREATE TRIGGER IF NOT EXISTS settings_removed AFTER DELETE ON settings
BEGIN UPDATE settings_version SET version = version + 1; END;
)SQL");
}

} // namespace server
