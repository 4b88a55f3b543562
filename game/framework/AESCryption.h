#pragma once

#include <string>
#include <string_view>

namespace game {

// AES-128-CBC text cipher with PKCS#7 padding; the cipher text is Base64.
// Key and vector are 16 ASCII characters each, given by the caller (note the
// order: vector before key). A wrong key or broken text raises CodecError.
class AESCryption {
public:
    static std::string Encrypt(std::string_view text, std::string_view iv, std::string_view key);
    // Only the first line of the plain text comes back (text before CR or LF).
    static std::string Decrypt(std::string_view cipher, std::string_view iv, std::string_view key);
};

} // namespace game
