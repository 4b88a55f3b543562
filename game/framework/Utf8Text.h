#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Code points of UTF-8 text; a broken sequence counts as U+FFFD.
class Utf8Text {
public:
    static std::vector<char32_t> Decode(std::string_view text);
    static std::string Encode(const std::vector<char32_t>& codePoints);
    static void Append(std::string& out, char32_t codePoint);
    // The first count code points.
    static std::string Prefix(std::string_view text, std::size_t count);
};

} // namespace game
