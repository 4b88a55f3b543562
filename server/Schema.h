#pragma once

#include "server/Database.h"

namespace server {

// The server's tables; created when missing, so an existing database keeps
// its users and balances.
class Schema {
public:
    static bool Apply(Database& db);
};

} // namespace server
