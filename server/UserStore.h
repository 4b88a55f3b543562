#pragma once

#include "server/Database.h"
#include "server/User.h"

#include <optional>
#include <string>

namespace server {

// Accounts: random lower-case alphanumeric user keys and their flags.
class UserStore {
public:
    explicit UserStore(Database& db) : db_(db) {}

    static constexpr size_t kKeyLength = 20;
    // Lower-case letters and digits only, as the receiving phone can type.
    static bool IsKeyForm(const std::string& key);

    std::optional<User> Create(const std::string& deviceName, const std::string& deviceOs,
                               const std::string& createdText);
    std::optional<User> Find(const std::string& key);
    bool SetPaid(std::int64_t userId);
    bool SetInPreparation(std::int64_t userId, bool flag);
    bool SetState(std::int64_t userId, int state);
    std::int64_t Count();

private:
    Database& db_;
};

} // namespace server
