/*
 * Turns a password into a self-describing text and checks a password against such a text. Make
 * draws a random salt and derives the hash; Verify splits the text, derives again with the salt
 * and iteration count found there, and compares. Failures come out as an empty string from Make
 * and as false from Verify, so a caller must check Make's result before storing it.
 */
#include "server/PasswordHash.h"

#include "server/RandomText.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdio>
#include <vector>

namespace server {
namespace {

constexpr size_t kHashBytes = 32;

std::string Hex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a signed byte of 0x80 or more would give a negative index. 0xaf
    // splits into 10 and 15 and becomes "af".
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// out may hold part of the bytes after a failure, so it counts only when the result is true.
bool Unhex(const std::string& hex, std::string& out) {
    if (hex.size() % 2 != 0) {
        return false;
    }
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        if (std::sscanf(hex.substr(i, 2).c_str(), "%2x", &value) != 1) {
            return false;
        }
        out.push_back(static_cast<char>(value));
    }
    return true;
}

// Returns 32 raw bytes, or an empty string when OpenSSL reports an error.
std::string Derive(const std::string& password, const std::string& salt, int iterations) {
    std::string hash(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(kHashBytes),
                          reinterpret_cast<unsigned char*>(hash.data())) != 1) {
        return {};
    }
    return hash;
}

} // namespace

std::string PasswordHash::Make(const std::string& password) {
    std::string salt = RandomText::Bytes(16);
    // An empty salt means the random source failed; no hash is made without one.
    std::string hash = salt.empty() ? std::string() : Derive(password, salt, kIterations);
    if (hash.empty()) {
        return {};
    }
    // The count is stored with the hash, so kIterations can be changed later and older texts still
    // verify with their own count.
    return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + Hex(salt) + "$" + Hex(hash);
}

bool PasswordHash::Verify(const std::string& password, const std::string& stored) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = stored.find('$', start);
        // Empty fields are kept, so a stray separator changes the number of parts and the text is
        // rejected below.
        parts.push_back(stored.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256") {
        return false;
    }
    // atoi gives 0 for text that is no number, which the next check rejects.
    int iterations = std::atoi(parts[1].c_str());
    std::string salt, expected;
    if (iterations <= 0 || !Unhex(parts[2], salt) || !Unhex(parts[3], expected) ||
        expected.size() != kHashBytes) {
        return false;
    }
    std::string actual = Derive(password, salt, iterations);
    // The sizes must be compared first: a failed derivation is empty and would otherwise be read
    // past its end. CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does
    // not tell how much of the hash matched.
    return actual.size() == expected.size() &&
           CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

} // namespace server
