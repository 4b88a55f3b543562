#pragma once

#include <stdexcept>

namespace game {

// Raised by the codecs for input they cannot decode: text that is not Base64,
// cipher bytes that do not decrypt under the key, data that is not gzip.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace game
