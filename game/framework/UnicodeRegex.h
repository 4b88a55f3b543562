#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace game {

// A compiled PCRE2 pattern over UTF-8 text (code points, not bytes).
class UnicodeRegex {
public:
    explicit UnicodeRegex(std::string_view pattern);
    ~UnicodeRegex();
    UnicodeRegex(const UnicodeRegex&) = delete;
    UnicodeRegex& operator=(const UnicodeRegex&) = delete;

    // Whether the pattern matches somewhere in text (anchors are the pattern's).
    // Invalid UTF-8 never matches.
    bool IsMatch(std::string_view text) const;

private:
    struct Code;
    std::unique_ptr<Code> code_;
};

} // namespace game
