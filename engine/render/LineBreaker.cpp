/*
 * Splits code points into lines in a single greedy pass. Break adds up advances, remembers the
 * last place CanBreakBefore allowed, and on overflow cuts there and scans again from the new
 * line's start. It indexes both vectors alike, so advances needs an entry for each code point.
 */
#include "engine/render/LineBreaker.h"

#include <string_view>

namespace engine {
namespace {

constexpr std::u32string_view kClosing = U"，。、！？：；」』）〉》】〕〗〙〛｝］…‥・ー～’”％,.!?:;)]}%";
constexpr std::u32string_view kOpening = U"「『（〈《【〔〖〘〚｛［‘“([{";

float Sum(const std::vector<float>& advances, int first, int end) {
    float total = 0.0f;
    for (int i = first; i < end; ++i) {
        total += advances[i];
    }
    return total;
}

} // namespace

bool LineBreaker::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, punctuation, kana, CJK ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // vertical forms
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF) || // supplementary ideographs
           c == 0x2026 || c == 0x2025;       // ellipsis
}

bool LineBreaker::IsClosing(char32_t c) {
    return kClosing.find(c) != std::u32string_view::npos;
}
bool LineBreaker::IsOpening(char32_t c) {
    return kOpening.find(c) != std::u32string_view::npos;
}
bool LineBreaker::IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == '\r';
}

bool LineBreaker::CanBreakBefore(const std::vector<char32_t>& text, int i) {
    if (i <= 0 || i >= static_cast<int>(text.size())) {
        return false;
    }
    const char32_t prev = text[i - 1];
    const char32_t cur = text[i];
    if (IsSpace(cur)) {
        return false; // spaces stay on the line they follow
    }
    // Tested before the space rule, so a closing mark stays with its line even after a space: "a
    // )" has no break.
    if (IsClosing(cur) || IsOpening(prev)) {
        return false;
    }
    if (IsSpace(prev)) {
        return true;
    }
    return IsCjk(prev) || IsCjk(cur);
}

std::vector<LineBreaker::Range> LineBreaker::Break(const std::vector<char32_t>& text,
                                                   const std::vector<float>& advances, float maxWidth) {
    std::vector<Range> lines;
    const int n = static_cast<int>(text.size());
    // Trims trailing spaces from both count and width. '\r' counts as a space, so "\r\n" endings
    // leave nothing behind.
    auto emit = [&](int first, int end) {
        int last = end;
        while (last > first && IsSpace(text[last - 1])) {
            --last;
        }
        lines.push_back({first, last - first, Sum(advances, first, last)});
    };

    int start = 0;
    float width = 0.0f;
    int lastBreak = -1;
    for (int i = 0; i < n; ++i) {
        if (text[i] == '\n') {
            emit(start, i);
            start = i + 1;
            width = 0.0f;
            lastBreak = -1;
            continue;
        }
        if (i > start && CanBreakBefore(text, i)) {
            lastBreak = i;
        }
        // Spaces add width but never cause a wrap. With advances of 10 and maxWidth 35, "ab cd"
        // overflows at 'c' (30 + 10) and breaks before it, giving "ab" with width 20.
        if (maxWidth > 0.0f && i > start && !IsSpace(text[i]) && width + advances[i] > maxWidth) {
            int breakAt = lastBreak > start ? lastBreak : i;
            if (breakAt == i) {
                // Forced inside a word or punctuation run: step back so the
                // new line does not start with closing punctuation.
                while (breakAt > start + 1 && (IsClosing(text[breakAt]) || IsOpening(text[breakAt - 1]))) {
                    --breakAt;
                }
            }
            emit(start, breakAt);
            start = breakAt;
            while (start < n && IsSpace(text[start])) {
                ++start;
            }
            width = 0.0f;
            lastBreak = -1;
            // The loop's ++i lands on start, so code points moved to the new line are measured
            // again.
            i = start - 1;
            continue;
        }
        width += advances[i];
    }
    // Empty text gives one empty line, and a final '\n' gives an empty last line.
    if (start < n || n == 0 || text.back() == '\n') {
        emit(start, n);
    }
    return lines;
}

} // namespace engine
