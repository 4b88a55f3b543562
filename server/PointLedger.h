#pragma once

#include "server/Database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace server {

// Point balances (free and paid) per user and point key, their history, and
// the date keys already applied, which make a resent point request a no-op.
class PointLedger {
public:
    explicit PointLedger(Database& db) : db_(db) {}

    struct Balance {
        std::int64_t free = 0;
        std::int64_t paid = 0;
    };

    static constexpr std::int64_t kMaxBalance = 2147483647;

    Balance Get(std::int64_t userId, const std::string& pointKey);
    bool Set(std::int64_t userId, const std::string& pointKey, Balance balance);
    // The reply member "point": every catalogue kind and every kind held.
    nlohmann::json PointsJson(std::int64_t userId, const nlohmann::json& kinds);
    // The newest entries first.
    nlohmann::json HistoriesJson(std::int64_t userId, int limit);
    bool AddHistory(std::int64_t userId, const std::string& pointKey, int pointId, std::int64_t count,
                    const std::string& type, std::optional<int> reason, const std::string& datetime);

    bool IsApplied(std::int64_t userId, const std::string& kind, const std::string& dateKey);
    bool MarkApplied(std::int64_t userId, const std::string& kind, const std::string& dateKey);

private:
    Database& db_;
};

} // namespace server
