#pragma once

#include "game/framework/SaveDictionary.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace game {

// A save file that exists but cannot be read by the load rules.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save file format: one line of JSON {"keys":[...],"values":[...]} in
// UTF-8 with a byte-order mark and a final line feed. The reader also takes
// the older forms: Base64 of gzip, Base64 of the legacy cipher, and Base64 of
// gzip of Base64 cipher text.
//
// A save file holds tens to a few hundred short entries, far below a MiB;
// kMaxBytes bounds both the file read from disk and what an encoded form
// unpacks to, so a crafted file cannot make loading use more memory.
class SaveFileFormat {
public:
    static constexpr std::size_t kMaxBytes = 8u * 1024 * 1024;

    static std::string Serialize(const SaveDictionary& map);
    // Raises SaveFileError when the text is none of the four forms, or when
    // it has more keys than values (values were lost: the file is damaged).
    static SaveDictionary Parse(const std::string& fileText);
    // Reads and parses a file; SaveFileError when it cannot be read.
    static SaveDictionary ReadFile(const std::string& path);
    // The file's bytes; SaveFileError ("not a file", "empty", too large, or
    // the system's reason) when it cannot be one.
    static std::string ReadAllText(const std::string& path);
};

} // namespace game
