/*
 * Cuts long UTF-8 text into pieces of limited length, counted in characters and not in bytes.
 * Split walks the text line by line and gathers lines until the next one would pass the limit. Its
 * helpers find where characters begin, so that a cut does not fall inside a multi-byte one.
 */
#include "game/backend/title/LongText.h"

namespace game {
namespace {

bool IsContinuation(unsigned char byte) {
    // Continuation bytes have the form 10xxxxxx, so of the three bytes E6 9C 8D just E6 counts, as
    // one character.
    return (byte & 0xC0) == 0x80;
}

// The byte offset just past the first n characters of text (or its end).
size_t OffsetOfChars(std::string_view text, size_t n) {
    size_t offset = 0;
    while (offset < text.size() && n > 0) {
        ++offset;
        while (offset < text.size() && IsContinuation(static_cast<unsigned char>(text[offset]))) {
            ++offset;
        }
        --n;
    }
    return offset;
}

} // namespace

size_t LongText::CountChars(std::string_view text) {
    size_t count = 0;
    for (char c : text) {
        count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return count;
}

// A limit of 0 means no cutting. With a limit of 5 and lines of 3, 9 and 1 characters, the first
// line is flushed alone, the second gives a piece of 5 and leaves 4, and the third joins that rest
// to make 5.
std::vector<std::string> LongText::Split(std::string_view text, size_t maxChars) {
    if (maxChars == 0 || CountChars(text) <= maxChars) {
        return {std::string(text)};
    }
    std::vector<std::string> pieces;
    std::string current;
    size_t currentChars = 0;
    auto flush = [&] {
        if (!current.empty()) {
            pieces.push_back(std::move(current));
            current.clear();
            currentChars = 0;
        }
    };
    size_t start = 0;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        const size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        std::string_view line = text.substr(start, end - start);
        start = end;
        size_t lineChars = CountChars(line);
        if (currentChars + lineChars <= maxChars) {
            current.append(line);
            currentChars += lineChars;
            continue;
        }
        flush();
        // A line longer than a whole piece is cut inside the line.
        while (lineChars > maxChars) {
            const size_t cut = OffsetOfChars(line, maxChars);
            pieces.emplace_back(line.substr(0, cut));
            line.remove_prefix(cut);
            lineChars -= maxChars;
        }
        current.assign(line);
        currentChars = lineChars;
    }
    flush();
    return pieces;
}

} // namespace game
