#pragma once

#include <string>
#include <string_view>

namespace game {

// The cipher of save files written encrypted by earlier builds: AES-128-CBC
// with zero padding, key and vector from the settings ("/saveCrypto/aesKey",
// "/saveCrypto/aesIV"). Decrypt keeps the padding's NUL characters.
class Crypt {
public:
    static std::string Decrypt(std::string_view cryptText);
    static std::string Encrypt(std::string_view text);
};

} // namespace game
