/*
 * Draws bytes from OpenSSL's generator and maps them to text without favouring any character.
 */
#include "server/RandomText.h"

#include <openssl/rand.h>

namespace server {

std::string RandomText::Bytes(size_t count) {
    std::string bytes(count, '\0');
    // The count must fit an int. A count of 0 also gives an empty string, which looks like a
    // failure to the caller.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        return {};
    }
    return bytes;
}

std::string RandomText::LowerAlnum(size_t length) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    while (text.size() < length) {
        // Twice the needed bytes, since a few are thrown away: for length 8 it draws 16. Byte 37
        // gives index 1, "b"; byte 253 is dropped. Another round follows only if too many were
        // dropped.
        std::string pool = Bytes(length * 2);
        if (pool.empty()) {
            return {};
        }
        for (unsigned char byte : pool) {
            // 252 = 7 * 36: bytes above it would favour the first letters.
            if (byte < 252 && text.size() < length) {
                text.push_back(kAlphabet[byte % 36]);
            }
        }
    }
    return text;
}

} // namespace server
