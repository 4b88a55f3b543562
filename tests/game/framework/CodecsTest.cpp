/*
 * Checks the game's codecs by what goes in and what comes out: AES with a key passed in, AES with
 * the key from the settings, gzip and Base64. Good input must survive the round trip, while
 * damaged or oversized input must raise CodecError. The two AES classes differ in padding:
 * AESCryption hands back text without it, Crypt leaves its zero bytes for the caller.
 */
#include "game/framework/AESCryption.h"
#include "game/framework/Base64.h"
#include "game/framework/CodecError.h"
#include "game/framework/Crypt.h"
#include "game/framework/GZipCompressor.h"

#include "engine/util/Settings.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The key and the IV are 16 characters each, which is AES-128 and one block.
constexpr const char* kKey = "Zc6mYe0rLf4gWp8T";
constexpr const char* kIv = "Rw27pHsa9TbvE1nq";

struct AesCase {
    std::string plain;
    std::size_t base64Length;
    std::string decrypted;
};

TEST(AESCryptionTest, RoundTrips) {
    // Base64 makes 4 characters of every 3 bytes begun, so one 16-byte block gives 24 characters
    // and two blocks give 44.
    const std::vector<AesCase> cases = {
        {"", 24, ""},                                 // one block of padding
        {"0123456789abcdef", 44, "0123456789abcdef"}, // exactly one block: two blocks with PKCS#7
        {"a\nb", 24, "a"},                            // only the first line comes back
        {"小花のセーブ", 44, "小花のセーブ"},         // 18 UTF-8 bytes
    };
    for (const AesCase& c : cases) {
        const std::string cipher = AESCryption::Encrypt(c.plain, kIv, kKey);
        EXPECT_EQ(cipher.size(), c.base64Length) << c.plain;
        EXPECT_EQ(AESCryption::Decrypt(cipher, kIv, kKey), c.decrypted) << c.plain;
    }
}

TEST(AESCryptionTest, WrongKeyOrBrokenTextRaises) {
    const std::string cipher = AESCryption::Encrypt("user-key-123", kIv, kKey);
    // The inputs are fixed, so the garbled block from the wrong key is the same on every run.
    EXPECT_THROW(AESCryption::Decrypt(cipher, kIv, "AAAAAAAAAAAAAAAA"), CodecError);
    EXPECT_THROW(AESCryption::Decrypt("not base64!", kIv, kKey), CodecError);
    EXPECT_THROW(AESCryption::Decrypt("QUJD", kIv, kKey), CodecError); // 3 bytes, not a block
}

TEST(CryptTest, DecryptKeepsZeroPadding) {
    const std::string text = "abcdefghijklmnopqrst"; // 20 characters
    const std::string cipher = Crypt::Encrypt(text);
    // 20 bytes are filled up to two blocks, 32 bytes, so 12 zero bytes come back after the text.
    EXPECT_EQ(Base64::Decode(cipher).size(), 32u);
    const std::string plain = Crypt::Decrypt(cipher);
    ASSERT_EQ(plain.size(), 32u);
    EXPECT_EQ(plain.substr(0, 20), text);
    EXPECT_EQ(plain.substr(20), std::string(12, '\0'));
}

TEST(CryptTest, UsesTheSettingsKey) {
    const std::string cipher = Crypt::Encrypt("0123456789abcdef");
    engine::Settings& s = engine::Settings::Current();
    const std::string key = s.GetString("/saveCrypto/aesKey");
    // The key is read again on each call, so the change takes effect at once. It is put back for
    // the last check and for later tests.
    s.Set("/saveCrypto/aesKey", "BBBBBBBBBBBBBBBB");
    EXPECT_NE(Crypt::Decrypt(cipher), "0123456789abcdef");
    s.Set("/saveCrypto/aesKey", key);
    EXPECT_EQ(Crypt::Decrypt(cipher), "0123456789abcdef");
}

TEST(GZipCompressorTest, MultibyteTextAcrossBlockBoundaries) {
    // 3-byte characters: 4096 is not a multiple of 3, so blocks end inside characters.
    std::string text;
    // Adds 9 bytes at a time and stops at 10008.
    while (text.size() < 10000) {
        text += "好感度";
    }
    const GZipCompressor::Bytes packed = GZipCompressor::Compress(text);
    EXPECT_TRUE(GZipCompressor::IsGZip(packed));
    EXPECT_EQ(GZipCompressor::Decompress(packed), text);
}

TEST(GZipCompressorTest, IncompressibleBytesRoundTrip) {
    GZipCompressor::Bytes bytes(20000);
    unsigned x = 12345;
    for (auto& b : bytes) {
        // A fixed start value makes the bytes repeatable. The upper bits are taken because the low
        // bits of such a generator repeat quickly.
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    EXPECT_EQ(GZipCompressor::DecompressToByte(GZipCompressor::Compress(bytes)), bytes);
}

TEST(GZipCompressorTest, NotGzipRaises) {
    EXPECT_THROW(GZipCompressor::Decompress({'a', 'b', 'c'}), CodecError);
    GZipCompressor::Bytes packed = GZipCompressor::Compress(std::string(5000, 'x'));
    // Half a stream still begins with a proper header, so the error has to come from its early
    // end.
    packed.resize(packed.size() / 2);
    EXPECT_THROW(GZipCompressor::Decompress(packed), CodecError);
}

TEST(GZipCompressorTest, OutputIsBounded) {
    // 4 MiB of zeros pack into a few KiB: unpacking stops at the bound.
    const GZipCompressor::Bytes bomb = GZipCompressor::Compress(std::string(4 * 1024 * 1024, '\0'));
    ASSERT_LT(bomb.size(), 16u * 1024);
    EXPECT_THROW(GZipCompressor::DecompressToByte(bomb, 1024 * 1024), CodecError);
    // The bound is inclusive: one byte short of 4 MiB raises, exactly 4 MiB passes.
    EXPECT_THROW(GZipCompressor::Decompress(bomb, 4 * 1024 * 1024 - 1), CodecError);
    EXPECT_EQ(GZipCompressor::Decompress(bomb, 4 * 1024 * 1024).size(), 4u * 1024 * 1024);
}

TEST(Base64Test, RoundTripAndErrors) {
    EXPECT_EQ(Base64::Encode(std::string_view("ab")), "YWI=");
    EXPECT_EQ(Base64::DecodeToString("YWI="), "ab");
    EXPECT_EQ(Base64::DecodeToString("YW\nI=\n"), "ab");
    EXPECT_EQ(Base64::DecodeToString(""), "");
    // Padding left out, padding in the middle, a character outside the alphabet, and JSON. Line
    // breaks, as above, are skipped instead.
    for (const char* bad : {"YWI", "Y=WI", "YW*=", "{\"keys\":[]}"}) {
        EXPECT_THROW(Base64::Decode(bad), CodecError) << bad;
    }
}

} // namespace
} // namespace game
