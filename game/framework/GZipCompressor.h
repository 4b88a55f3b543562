#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Single-member gzip streams (RFC 1952) in memory, through zlib. Texts are
// UTF-8 without a byte-order mark. Data that is not gzip raises CodecError,
// and so does a stream that unpacks to more than maxBytes: a few bytes of
// gzip can claim gigabytes, so every caller says how much it can need.
class GZipCompressor {
public:
    using Bytes = std::vector<std::uint8_t>;

    static Bytes Compress(std::string_view text);
    static Bytes Compress(const Bytes& bytes);
    static void Compress(std::ostream& stream, const Bytes& bytes);

    static std::string Decompress(const Bytes& bytes, std::size_t maxBytes = kDefaultMaxBytes);
    static Bytes DecompressToByte(const Bytes& bytes, std::size_t maxBytes = kDefaultMaxBytes);
    static void Decompress(std::ostream& stream, const Bytes& bytes, std::size_t maxBytes = kDefaultMaxBytes);

    // Ample for anything the game packs: a transfer archive of six save files.
    static constexpr std::size_t kDefaultMaxBytes = 64u * 1024 * 1024;

    static bool IsGZip(const Bytes& bytes) {
        return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
    }
};

} // namespace game
