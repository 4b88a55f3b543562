/*
 * Turns text into Base64 of its AES-CBC cipher text and back, reading key and vector from the
 * settings on each call.
 */
#include "game/framework/Crypt.h"

#include "game/framework/AesCbc.h"
#include "game/framework/Base64.h"

#include "engine/util/Log.h"
#include "engine/util/Settings.h"

namespace game {
namespace {

std::string Key() {
    return engine::Settings::Current().GetString("/saveCrypto/aesKey");
}
std::string Iv() {
    return engine::Settings::Current().GetString("/saveCrypto/aesIV");
}

} // namespace

// Undoes Encrypt's steps in reverse, Base64 first and then the cipher, and returns the plain bytes
// untrimmed.
std::string Crypt::Decrypt(std::string_view cryptText) {
    engine::Log::Info("暗号化解除します。");
    const std::vector<std::uint8_t> plain =
        AesCbc::Decrypt(Base64::Decode(cryptText), Key(), Iv(), AesCbc::Padding::None);
    return std::string(plain.begin(), plain.end());
}

std::string Crypt::Encrypt(std::string_view text) {
    return Base64::Encode(AesCbc::Encrypt(text, Key(), Iv(), AesCbc::Padding::None));
}

} // namespace game
