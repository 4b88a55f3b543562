#pragma once

#include <string>

namespace server {

// Salted PBKDF2-HMAC-SHA256 of a transfer password. The stored form is
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"; the password itself is
// never stored.
class PasswordHash {
public:
    static std::string Make(const std::string& password);
    static bool Verify(const std::string& password, const std::string& stored);

    static constexpr int kIterations = 20000;
};

} // namespace server
