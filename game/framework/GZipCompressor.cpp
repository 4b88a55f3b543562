/*
 * Packs and unpacks gzip data in memory with zlib. The Compress overloads all end in Deflate, and
 * both Decompress overloads go through DecompressToByte, which limits the unpacked size. Failures
 * are thrown as CodecError, and the stream overloads write only once the whole result is ready.
 */
#include "game/framework/GZipCompressor.h"

#include "game/framework/CodecError.h"

#include <zlib.h>

#include <array>
#include <string>

namespace game {
namespace {

// 15 is zlib's largest window; adding 16 selects the gzip header and trailer instead of zlib's
// own.
constexpr int kGzipWindowBits = 15 + 16;
constexpr std::size_t kBlockSize = 4096;

GZipCompressor::Bytes Deflate(const unsigned char* data, std::size_t size) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw CodecError("gzip set-up failed");
    }
    // deflateBound gives the worst-case size, so one call with Z_FINISH has room to complete;
    // total_out then trims the buffer.
    GZipCompressor::Bytes out(deflateBound(&zs, static_cast<uLong>(size)));
    zs.next_in = const_cast<unsigned char*>(data);
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        throw CodecError("gzip compression failed");
    }
    return out;
}

} // namespace

GZipCompressor::Bytes GZipCompressor::Compress(std::string_view text) {
    return Deflate(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

GZipCompressor::Bytes GZipCompressor::Compress(const Bytes& bytes) {
    return Deflate(bytes.data(), bytes.size());
}

void GZipCompressor::Compress(std::ostream& stream, const Bytes& bytes) {
    const Bytes packed = Compress(bytes);
    stream.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    stream.flush();
}

GZipCompressor::Bytes GZipCompressor::DecompressToByte(const Bytes& bytes, std::size_t maxBytes) {
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) {
        throw CodecError("gunzip set-up failed");
    }
    zs.next_in = const_cast<unsigned char*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    Bytes out;
    std::array<unsigned char, kBlockSize> block{};
    int rc = Z_OK;
    // Read in blocks until the stream ends; a block may end inside a multibyte
    // character, so decoding to text waits until every byte is in.
    while (rc != Z_STREAM_END) {
        zs.next_out = block.data();
        zs.avail_out = static_cast<uInt>(block.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        // Empty input ends here too: inflate can make no progress and returns Z_BUF_ERROR.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw CodecError("not a gzip stream");
        }
        const std::size_t got = block.size() - zs.avail_out;
        // Subtracting cannot wrap, because out never grows past maxBytes, whereas adding the sizes
        // could overflow under a huge limit. With a limit of 5000 and 4096 bytes held, a block of
        // 904 bytes passes and one of 905 throws.
        if (got > maxBytes - out.size()) {
            inflateEnd(&zs);
            throw CodecError("gzip stream unpacks to more than " + std::to_string(maxBytes) + " bytes");
        }
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
        // The last input was consumed without output or an end marker, so another call could not
        // get further.
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            inflateEnd(&zs);
            throw CodecError("gzip stream is truncated");
        }
    }
    inflateEnd(&zs);
    return out;
}

std::string GZipCompressor::Decompress(const Bytes& bytes, std::size_t maxBytes) {
    const Bytes plain = DecompressToByte(bytes, maxBytes);
    return std::string(plain.begin(), plain.end());
}

// Unpacking finishes before the first write, so a corrupt or oversized input leaves the stream
// untouched.
void GZipCompressor::Decompress(std::ostream& stream, const Bytes& bytes, std::size_t maxBytes) {
    const Bytes plain = DecompressToByte(bytes, maxBytes);
    stream.write(reinterpret_cast<const char*>(plain.data()), static_cast<std::streamsize>(plain.size()));
}

} // namespace game
