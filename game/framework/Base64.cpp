/*
 * Wraps OpenSSL's block functions, which work on whole groups of 3 bytes and 4 characters. The
 * code around them sizes the buffers, checks the text before decoding and cuts off the bytes that
 * padding adds.
 */
#include "game/framework/Base64.h"

#include "game/framework/CodecError.h"

#include <openssl/evp.h>

#include <cctype>

namespace game {

std::string Base64::Encode(std::string_view bytes) {
    // Rounds up to whole groups: 4 bytes give 4 * (6 / 3) = 8 characters. EVP_EncodeBlock also
    // writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string Base64::Encode(const std::vector<std::uint8_t>& bytes) {
    return Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            compact.push_back(c);
        }
    }
    if (compact.size() % 4 != 0) {
        throw CodecError("not a Base64 text (length)");
    }
    std::size_t padding = 0;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(compact[i]);
        if (c == '=') {
            // Padding only at the very end, at most two.
            if (i + 2 < compact.size() || (i + 1 < compact.size() && compact[i + 1] != '=')) {
                throw CodecError("not a Base64 text (padding)");
            }
            ++padding;
        } else if (!std::isalnum(c) && c != '+' && c != '/') {
            throw CodecError("not a Base64 text (character)");
        }
    }
    // Three bytes for each four characters, padding included, because EVP_DecodeBlock writes full
    // groups.
    std::vector<std::uint8_t> out(compact.size() / 4 * 3);
    if (compact.empty()) {
        return out;
    }
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                        static_cast<int>(compact.size()));
    if (written < 0) {
        throw CodecError("not a Base64 text");
    }
    // The decoder counts padding as zero bytes: "TQ==" reports 3 bytes, and taking off 2 leaves
    // the single byte "M".
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

std::string Base64::DecodeToString(std::string_view text) {
    const std::vector<std::uint8_t> bytes = Decode(text);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace game
