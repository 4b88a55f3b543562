#pragma once

#include "server/Database.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace server {

// The game's own record and configuration, one JSON value per key in the
// "settings" table: "game_id", "game" (the game record without its text
// templates), "text_template", "ad_manages", "house_ads",
// "maintenance_common_remarks", "force_update_info", "notice_latest_datetime",
// "point_kinds", "transfer", "notices". Filled from the seed file on first start and
// changed by the admin command, possibly from another process. Every thread
// shares one cached copy; a counter that the database raises on every change
// of the table tells when to read it again.
class GameStore {
public:
    explicit GameStore(Database& db) : db_(db) {}

    // Inserts every member of seed that the table does not hold yet.
    bool AddSeed(const nlohmann::json& seed);

    // Reads the table again when it changed since it was cached (the admin
    // command writes from another process); called at the start of each request.
    void Sync();
    nlohmann::json Get(const std::string& key);
    bool Set(const std::string& key, const nlohmann::json& value);

    int GameId();
    int State();
    std::string MaintenanceCommonRemarks();
    // The reply member "Game": the record with "text_template" as a JSON text.
    nlohmann::json GameRecord();
    // The reply member "ad_manages": always a JSON text of an object.
    std::string AdManagesText();
    // "force_update_info" when one is set.
    std::optional<nlohmann::json> ForceUpdateInfo();
    std::string NoticeLatestDatetime();
    int InheritancePeriodDays();
    // Point kinds: [{"point_key": text, "point_id": int}].
    nlohmann::json PointKinds();
    int PointIdOf(const std::string& pointKey);
    std::string PointKeyOf(int pointId);
    int TransferSetting(const std::string& name, int fallback);

private:
    struct Snapshot {
        std::int64_t version = -1;
        nlohmann::json settings = nlohmann::json::object();
    };
    std::int64_t StoredVersion();
    std::shared_ptr<const Snapshot> Current();
    std::shared_ptr<const Snapshot> Load();

    Database& db_;
    std::mutex mutex_;
    std::shared_ptr<const Snapshot> snapshot_;
};

} // namespace server
