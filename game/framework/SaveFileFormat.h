#pragma once

#include "game/framework/SaveDictionary.h"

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
class SaveFileFormat {
public:
    static std::string Serialize(const SaveDictionary& map);
    // Raises SaveFileError when the text is none of the four forms.
    static SaveDictionary Parse(const std::string& fileText);
    // Reads and parses a file; SaveFileError when it cannot be read.
    static SaveDictionary ReadFile(const std::string& path);
    static std::string ReadAllText(const std::string& path);
};

} // namespace game
