#pragma once

#include <vector>

namespace engine {

// Greedy line breaking for mixed Chinese and Latin text: a line may end
// between any two CJK characters, Latin words stay whole (unless one alone is
// wider than the line), no line starts with closing punctuation such as
// "，。、！？」』）" and none ends with opening punctuation such as "「『（".
// Spaces at a wrap are dropped; "\n" always breaks.
class LineBreaker {
public:
    struct Range {
        int first = 0; // index of the first code point of the line
        int count = 0; // code points shown (trailing spaces excluded)
        float width = 0.0f;
    };

    // maxWidth <= 0 means no wrapping (only "\n" breaks).
    static std::vector<Range> Break(const std::vector<char32_t>& text, const std::vector<float>& advances,
                                    float maxWidth);

    static bool IsCjk(char32_t c);
    static bool IsClosing(char32_t c);
    static bool IsOpening(char32_t c);
    static bool IsSpace(char32_t c);
    // Whether a line may end between text[i - 1] and text[i].
    static bool CanBreakBefore(const std::vector<char32_t>& text, int i);
};

} // namespace engine
