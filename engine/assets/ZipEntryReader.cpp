/*
 * Checks the claimed size of a zip entry against the caller's bound, then unpacks the entry piece
 * by piece and compares the running total with the claim. Each failure leaves through Fail, which
 * fills the optional error text and gives nullopt, so no partial content is returned.
 */
#include "engine/assets/ZipEntryReader.h"

#include <zip.h>

#include <array>
#include <memory>

namespace engine {
namespace {

std::optional<std::string> Fail(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ZipEntryReader::Read(zip_t* archive, std::uint64_t index, std::size_t maxBytes,
                                                std::string* error) {
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip marks in valid which fields it filled in; without the size bit, st.size means
    // nothing.
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        return Fail(error, "entry " + std::to_string(index) + " cannot be read");
    }
    if (st.size > maxBytes) {
        return Fail(error, "entry claims " + std::to_string(st.size) + " bytes, more than the " +
                               std::to_string(maxBytes) + " allowed");
    }
    // The deleter closes the entry on every return path below.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(archive, index, 0), &zip_fclose);
    if (!entry) {
        return Fail(error, zip_strerror(archive));
    }
    // Cannot lose bits, since the size is at most maxBytes, itself a size_t.
    const std::size_t claimed = static_cast<std::size_t>(st.size);
    std::string bytes;
    std::array<char, kPieceBytes> piece{};
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), piece.data(), piece.size());
        if (n < 0) {
            return Fail(error, std::string("entry cannot be unpacked: ") + zip_file_strerror(entry.get()));
        }
        if (n == 0) {
            break;
        }
        // bytes never grows past claimed, so the subtraction cannot wrap. With 100000 claimed, a
        // first piece of 65536 leaves room for 34464.
        if (static_cast<std::size_t>(n) > claimed - bytes.size()) {
            return Fail(error, "entry holds more than the " + std::to_string(claimed) + " bytes it claims");
        }
        bytes.append(piece.data(), static_cast<std::size_t>(n));
    }
    if (bytes.size() != claimed) {
        return Fail(error, "entry is truncated");
    }
    return bytes;
}

} // namespace engine
