#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Standard Base64 with "=" padding. Decoding skips white space, as the
// stored texts may carry line breaks; anything else malformed is a CodecError.
class Base64 {
public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    static std::string Encode(std::string_view bytes);
    static std::vector<std::uint8_t> Decode(std::string_view text);
    static std::string DecodeToString(std::string_view text);
};

} // namespace game
