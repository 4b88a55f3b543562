#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

typedef struct zip zip_t;

namespace engine {

// Reads one entry of an open zip archive into memory without trusting the
// size the archive claims for it: a claim above the bound is refused before
// anything is allocated, and the bytes are read in fixed pieces, so memory
// follows what the entry really holds. An entry that holds more or less
// than it claims is refused too.
class ZipEntryReader {
public:
    // The entry's bytes; nullopt and *error when it is refused or cannot be read.
    static std::optional<std::string> Read(zip_t* archive, std::uint64_t index, std::size_t maxBytes,
                                           std::string* error = nullptr);

    static constexpr std::size_t kPieceBytes = 64 * 1024;
};

} // namespace engine
