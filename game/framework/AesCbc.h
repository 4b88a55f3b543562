#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

// The raw AES-128-CBC step shared by AESCryption and Crypt (OpenSSL EVP).
class AesCbc {
public:
    enum class Padding { Pkcs7, None };

    static std::vector<std::uint8_t> Encrypt(std::string_view plain, std::string_view key,
                                             std::string_view iv, Padding padding);
    static std::vector<std::uint8_t> Decrypt(const std::vector<std::uint8_t>& cipher, std::string_view key,
                                             std::string_view iv, Padding padding);
};

} // namespace game
