/*
 * Serves the game's settings from a cached snapshot of the settings table. Load builds a new
 * snapshot and swaps it in whole, so a thread still reading the old one keeps it alive through its
 * shared_ptr and never sees it change. Sync compares version numbers and reloads when they differ,
 * while AddSeed and Set reload after their own writes. The typed getters go through Get and
 * replace missing or wrongly typed values with defaults.
 */
#include "server/GameStore.h"

#include "engine/util/Log.h"
#include "server/Transaction.h"
#include "server/ZundStatus.h"

namespace server {

using nlohmann::json;

bool GameStore::AddSeed(const json& seed) {
    if (!seed.is_object()) {
        engine::Log::Error("seed is not a JSON object");
        return false;
    }
    auto lock = db_.WriteLock();
    Transaction tx(db_);
    // Keys already in the database keep their (possibly admin-changed)
    // values; keys new to the seed are added.
    for (const auto& [key, value] : seed.items()) {
        // Preparing inside the loop is cheap: the Statement of the previous turn has gone out of
        // scope, so the cached one is reused.
        Statement st = db_.Prepare("INSERT OR IGNORE INTO settings(key, value) VALUES(?1, ?2)");
        if (!st.Bind(1, key).Bind(2, value.dump()).Run()) {
            return false;
        }
    }
    bool committed = tx.Commit();
    // Load runs after the commit and under the same write lock, so the new snapshot already holds
    // the added keys.
    Load();
    return committed;
}

std::int64_t GameStore::StoredVersion() {
    Statement st = db_.Prepare("SELECT version FROM settings_version WHERE id = 1");
    // The -1 stands for a missing version row.
    return st.Step() ? st.Int(0) : -1;
}

std::shared_ptr<const GameStore::Snapshot> GameStore::Load() {
    auto lock = db_.ReadLock();
    auto snapshot = std::make_shared<Snapshot>();
    // The version is read before the rows on purpose. If another process writes in between, newer
    // rows carry an older version and the next Sync simply loads again; the other way round, old
    // rows would pass as current.
    snapshot->version = StoredVersion();
    Statement st = db_.Prepare("SELECT key, value FROM settings");
    while (st.Step()) {
        json value = json::parse(st.Text(1), nullptr, false);
        // One broken value is left out and reads as unset, and the rest still load.
        if (value.is_discarded()) {
            engine::Log::Warning("settings value is not JSON: " + st.Text(0));
            continue;
        }
        snapshot->settings[st.Text(0)] = std::move(value);
    }
    // mutex_ is taken only for the swap, so threads asking for the current snapshot do not wait
    // for the query.
    std::lock_guard guard(mutex_);
    snapshot_ = snapshot;
    return snapshot;
}

// The inner block releases mutex_ before Load, which locks it again; std::mutex is not recursive,
// so holding it here would deadlock.
std::shared_ptr<const GameStore::Snapshot> GameStore::Current() {
    {
        std::lock_guard guard(mutex_);
        if (snapshot_) {
            return snapshot_;
        }
    }
    return Load();
}

void GameStore::Sync() {
    std::int64_t version = StoredVersion();
    {
        std::lock_guard guard(mutex_);
        if (snapshot_ && snapshot_->version == version) {
            return;
        }
    }
    Load();
}

json GameStore::Get(const std::string& key) {
    std::shared_ptr<const Snapshot> snapshot = Current();
    auto it = snapshot->settings.find(key);
    // A missing key gives JSON null, which fails the type checks in the getters below. What is
    // returned is a copy, so callers may change it freely.
    return it == snapshot->settings.end() ? json() : *it;
}

bool GameStore::Set(const std::string& key, const json& value) {
    auto lock = db_.WriteLock();
    Statement st = db_.Prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE "
                               "SET value = excluded.value");
    // Values are stored as JSON text, so the string abc is written with its quotes, which Load
    // needs to parse it back.
    bool ok = st.Bind(1, key).Bind(2, value.dump()).Run();
    Load();
    return ok;
}

int GameStore::GameId() {
    json id = Get("game_id");
    return id.is_number_integer() ? id.get<int>() : 0;
}

int GameStore::State() {
    json game = Get("game");
    if (game.is_object() && game.contains("state") && game["state"].is_number_integer()) {
        return game["state"].get<int>();
    }
    return GAME_ACTIVE;
}

std::string GameStore::MaintenanceCommonRemarks() {
    json text = Get("maintenance_common_remarks");
    return text.is_string() ? text.get<std::string>() : std::string();
}

json GameStore::GameRecord() {
    json game = Get("game");
    if (!game.is_object()) {
        game = json::object();
    }
    json templates = Get("text_template");
    // The templates live under their own key and go in as a string holding JSON, not as a nested
    // object. If they are not an object, the member is an empty string.
    game["text_template"] = templates.is_object() ? templates.dump() : std::string();
    return game;
}

std::string GameStore::AdManagesText() {
    json ads = Get("ad_manages");
    return ads.is_object() ? ads.dump() : std::string("{}");
}

std::optional<json> GameStore::ForceUpdateInfo() {
    json info = Get("force_update_info");
    if (info.is_object()) {
        return info;
    }
    return std::nullopt;
}

std::string GameStore::NoticeLatestDatetime() {
    json text = Get("notice_latest_datetime");
    return text.is_string() ? text.get<std::string>() : std::string();
}

int GameStore::InheritancePeriodDays() {
    json game = Get("game");
    if (game.is_object() && game.contains("inheritance_period") &&
        game["inheritance_period"].is_number_integer()) {
        return game["inheritance_period"].get<int>();
    }
    return 30;
}

json GameStore::PointKinds() {
    json kinds = Get("point_kinds");
    return kinds.is_array() ? kinds : json::array();
}

// Returns 0 for an unknown key, as well as for a kind that has no "point_id"; the first kind with
// a matching key decides.
int GameStore::PointIdOf(const std::string& pointKey) {
    for (const json& kind : PointKinds()) {
        if (kind.value("point_key", std::string()) == pointKey) {
            return kind.value("point_id", 0);
        }
    }
    return 0;
}

std::string GameStore::PointKeyOf(int pointId) {
    for (const json& kind : PointKinds()) {
        // A kind without "point_id" counts as 0 here, so asking for id 0 can find such an entry.
        if (kind.value("point_id", 0) == pointId) {
            return kind.value("point_key", std::string());
        }
    }
    return {};
}

int GameStore::TransferSetting(const std::string& name, int fallback) {
    json transfer = Get("transfer");
    // A number stored as text or with a fraction also gives the fallback.
    if (transfer.is_object() && transfer.contains(name) && transfer[name].is_number_integer()) {
        return transfer[name].get<int>();
    }
    return fallback;
}

} // namespace server
