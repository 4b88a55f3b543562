#pragma once

#include <cstdint>
#include <string>

namespace server {

// One player account as the backend knows it.
struct User {
    std::int64_t id = 0; // also the reply's "client_user_id"
    std::string key;
    int state = 0; // Zund.ClientUserState
    bool isPaid = false;
    bool inPreparation = false;
};

} // namespace server
