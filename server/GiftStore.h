#pragma once

#include "server/Database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace server {

// Gifts per user. A gift is open between its start and end date texts (Japan
// time, compared as texts: the form sorts by time) until it is received.
class GiftStore {
public:
    explicit GiftStore(Database& db) : db_(db) {}

    // contents: [{"item_name", "point_id", "gift_item_id", "count"}]. Returns the id.
    std::optional<std::int64_t> Add(std::int64_t userId, const std::string& name, const std::string& start,
                                    const std::string& end, const nlohmann::json& contents);
    // Open gifts as the reply's "gifts" array, oldest first.
    nlohmann::json Open(std::int64_t userId, const std::string& now);
    // Marks open gifts received (one by id, or all) and returns them; an
    // empty array when none was open.
    nlohmann::json Receive(std::int64_t userId, std::optional<std::int64_t> giftId, const std::string& now);

private:
    Database& db_;
};

} // namespace server
