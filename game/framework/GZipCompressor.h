#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Single-member gzip streams (RFC 1952) in memory, through zlib. Texts are
// UTF-8 without a byte-order mark. Data that is not gzip raises CodecError.
class GZipCompressor {
public:
    using Bytes = std::vector<std::uint8_t>;

    static Bytes Compress(std::string_view text);
    static Bytes Compress(const Bytes& bytes);
    static void Compress(std::ostream& stream, const Bytes& bytes);

    static std::string Decompress(const Bytes& bytes);
    static Bytes DecompressToByte(const Bytes& bytes);
    static void Decompress(std::ostream& stream, const Bytes& bytes);

    static bool IsGZip(const Bytes& bytes) {
        return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
    }
};

} // namespace game
