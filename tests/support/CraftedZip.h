/*
 * Builds zip archives in memory whose headers may claim a different uncompressed size than the
 * data has, for testing how a reader treats such claims. Build writes the local header and data of
 * each entry to the output and collects the matching directory records in a second string, which
 * follows after the last entry together with the end record. The Put helpers write the numbers
 * with the low byte first, as the format demands.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A one-entry zip archive written byte by byte, so that the sizes it claims
// can be anything: claimedSize is the uncompressed size in the headers
// (in the 64-bit form when zip64 is set), the data is stored as given.
class CraftedZip {
public:
    // claimedSize reaches only the uncompressed size fields. The compressed size and the checksum
    // come from the real data.
    struct Entry {
        std::string name;
        std::string data;
        std::uint64_t claimedSize;
    };

    static std::string OneEntry(const std::string& name, const std::string& data, std::uint64_t claimedSize,
                                bool zip64 = false) {
        return Build({{name, data, claimedSize}}, zip64);
    }

    static std::string Build(const std::vector<Entry>& entries, bool zip64 = false) {
        std::string out;
        std::string central;
        for (const Entry& e : entries) {
            // Taken before the entry is written, because the directory record must point at the
            // start of its local header. With the name "a" and 3 bytes of data in the 32-bit form,
            // the first entry takes 30 + 1 + 3 bytes, so the second starts at 34.
            const auto offset = static_cast<std::uint32_t>(out.size());
            const auto crc = static_cast<std::uint32_t>(
                ::crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
            std::string extra;
            if (zip64) {
                // The 64-bit extra field: its id, the length of its content (two 8-byte numbers),
                // then the uncompressed size before the compressed one. The format fixes this
                // order.
                Put16(extra, 0x0001);
                Put16(extra, 16);
                Put64(extra, e.claimedSize);
                Put64(extra, e.data.size());
            }
            // All ones tell a reader to take the size from the extra field. Without zip64 only the
            // low 32 bits of the claim survive, so 0x100000005 would become 5, and claims of 4 GiB
            // or more need the 64-bit form.
            const std::uint32_t size32 = zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(e.claimedSize);
            const std::uint32_t comp32 = zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(e.data.size());
            const std::uint16_t version = zip64 ? 45 : 20;

            // With the low byte first this signature reads "PK" followed by the bytes 3 and 4.
            Put32(out, 0x04034b50);
            Put16(out, version);
            Put16(out, 0); // flags
            Put16(out, 0); // stored
            Put32(out, 0); // time and date
            Put32(out, crc);
            Put32(out, comp32);
            Put32(out, size32);
            Put16(out, static_cast<std::uint16_t>(e.name.size()));
            Put16(out, static_cast<std::uint16_t>(extra.size()));
            out += e.name + extra + e.data;

            // Repeats the sizes and the checksum of the local header, so both places make the same
            // claim whichever one a reader trusts.
            Put32(central, 0x02014b50);
            Put16(central, version);
            Put16(central, version);
            Put16(central, 0);
            Put16(central, 0);
            Put32(central, 0);
            Put32(central, crc);
            Put32(central, comp32);
            Put32(central, size32);
            Put16(central, static_cast<std::uint16_t>(e.name.size()));
            Put16(central, static_cast<std::uint16_t>(extra.size()));
            Put16(central, 0); // comment
            Put16(central, 0); // disk
            Put16(central, 0); // internal attributes
            Put32(central, 0); // external attributes
            Put32(central, offset);
            central += e.name + extra;
        }
        // Must be read before the directory is appended, since it is the position where the
        // directory begins.
        const auto centralOffset = static_cast<std::uint32_t>(out.size());
        out += central;
        const auto count = static_cast<std::uint16_t>(entries.size());
        // The end record keeps its 32-bit form for zip64 entries too, as only their sizes move to
        // the extra field. For an empty list it is the whole archive.
        Put32(out, 0x06054b50);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, count);
        Put16(out, count);
        Put32(out, static_cast<std::uint32_t>(central.size()));
        Put32(out, centralOffset);
        Put16(out, 0);
        return out;
    }

private:
    static void Put16(std::string& out, std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    }
    static void Put32(std::string& out, std::uint32_t v) {
        Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
        Put16(out, static_cast<std::uint16_t>(v >> 16));
    }
    static void Put64(std::string& out, std::uint64_t v) {
        Put32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
        Put32(out, static_cast<std::uint32_t>(v >> 32));
    }
};

} // namespace test_support
