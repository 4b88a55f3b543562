/*
 * Runs one-shot AES encryption and decryption over whole buffers held in memory. Both public
 * methods prepare or check the block length and then hand over to Run, which owns the OpenSSL
 * context for that single call. No state survives between calls, and a bad key size or a failed
 * cipher step surfaces as CodecError.
 */
#include "game/framework/AesCbc.h"

#include "game/framework/CodecError.h"

#include <openssl/evp.h>

#include <memory>

namespace game {
namespace {

constexpr std::size_t kKeySize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

void CheckKeyAndIv(std::string_view key, std::string_view iv) {
    if (key.size() != kKeySize || iv.size() != kKeySize) {
        throw CodecError("AES key and vector must be 16 bytes each");
    }
}

std::vector<std::uint8_t> Run(const unsigned char* in, std::size_t size, std::string_view key,
                              std::string_view iv, AesCbc::Padding padding, bool encrypt) {
    CheckKeyAndIv(key, iv);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr,
                                  reinterpret_cast<const unsigned char*>(key.data()),
                                  reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1) {
        throw CodecError("AES set-up failed");
    }
    // OpenSSL pads by default, so None has to switch it off; the final step then fails unless the
    // input is whole blocks.
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding == AesCbc::Padding::Pkcs7 ? 1 : 0);
    // PKCS#7 adds 1 to 16 bytes, so one spare block is enough: 16 bytes of text become 32 of
    // cipher text.
    std::vector<std::uint8_t> out(size + kKeySize);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        throw CodecError(encrypt ? "AES encryption failed" : "AES decryption failed (key or padding)");
    }
    // Drops the unused tail; after decryption the removed padding shortens the result further.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

} // namespace

std::vector<std::uint8_t> AesCbc::Encrypt(std::string_view plain, std::string_view key, std::string_view iv,
                                          Padding padding) {
    if (padding == Padding::None) {
        // Zero padding up to the next whole block; an exact multiple gets none.
        std::vector<std::uint8_t> padded(plain.begin(), plain.end());
        // Rounds up: 17 bytes become (17 + 15) / 16 * 16 = 32, while 16 stay 16 and empty text
        // stays empty. Decrypt does not strip these zeros.
        padded.resize((padded.size() + kKeySize - 1) / kKeySize * kKeySize, 0);
        return Run(padded.data(), padded.size(), key, iv, padding, true);
    }
    return Run(reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), key, iv, padding, true);
}

std::vector<std::uint8_t> AesCbc::Decrypt(const std::vector<std::uint8_t>& cipher, std::string_view key,
                                          std::string_view iv, Padding padding) {
    if (cipher.empty() || cipher.size() % kKeySize != 0) {
        throw CodecError("AES cipher text is not whole blocks");
    }
    return Run(cipher.data(), cipher.size(), key, iv, padding, false);
}

} // namespace game
