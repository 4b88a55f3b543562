#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 to code points and back. Malformed bytes become U+FFFD, one per bad
// byte, so counts stay stable for any input.
class Utf8 {
public:
    static std::vector<char32_t> Decode(std::string_view text);
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(const std::vector<char32_t>& codePoints, size_t first, size_t count);
    static size_t Length(std::string_view text);
};

} // namespace engine
