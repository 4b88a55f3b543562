#pragma once

#include <cstdint>
#include <string>

namespace server {

// One issued transfer password (only its salted hash) with the save data
// uploaded under it.
struct TransferRecord {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::string passwordHash;
    std::string created; // Japan time text, sent as "inheritance_created"
    std::int64_t createdAt = 0;
    std::string savedata;
    bool completed = false;
};

} // namespace server
