/*
 * Turns text into Base64-wrapped cipher text and back by chaining the Base64 and AesCbc steps, in
 * opposite order for each direction.
 */
#include "game/framework/AESCryption.h"

#include "game/framework/AesCbc.h"
#include "game/framework/Base64.h"

namespace game {

std::string AESCryption::Encrypt(std::string_view text, std::string_view iv, std::string_view key) {
    return Base64::Encode(AesCbc::Encrypt(text, key, iv, AesCbc::Padding::Pkcs7));
}

std::string AESCryption::Decrypt(std::string_view cipher, std::string_view iv, std::string_view key) {
    const std::vector<std::uint8_t> plain =
        AesCbc::Decrypt(Base64::Decode(cipher), key, iv, AesCbc::Padding::Pkcs7);
    std::string text(plain.begin(), plain.end());
    // Without a line break the search yields npos, so substr returns the whole text.
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace game
