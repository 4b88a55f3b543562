#pragma once

#include <optional>
#include <string>

namespace server {

// Secrets from the operating system's cryptographic random source.
class RandomText {
public:
    // Lower-case ASCII letters and digits, each of the 36 equally likely.
    // Empty when the random source fails.
    static std::string LowerAlnum(size_t length);
    // Raw random bytes (salts); empty on failure.
    static std::string Bytes(size_t count);
};

} // namespace server
