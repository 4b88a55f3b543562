#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The legal texts' layout rule: a text view holds at most kMaxChars
// characters, so a longer text is cut into pieces at line ends, each piece in
// its own copy of the text view. A single line longer than a piece is cut
// inside the line. The pieces joined give the text back unchanged.
class LongText {
public:
    static constexpr size_t kMaxChars = 15000;

    // The pieces in order; one (possibly empty) piece for a short text, never an empty first piece otherwise.
    static std::vector<std::string> Split(std::string_view text, size_t maxChars = kMaxChars);
    // Characters (code points) of UTF-8 text.
    static size_t CountChars(std::string_view text);
};

} // namespace game
