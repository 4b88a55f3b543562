#pragma once

#include <string_view>

namespace game {

// Checks of player names: the font's character list and the Shift_JIS length.
class TextFontCheck {
public:
    // Every character of name is in the built-in "infos/TextFont/TextFontData"
    // (an empty name is valid). Without that file: logged, false.
    static bool IsNameValidate(std::string_view name);
    // Forgets the font list read once, so the next check reads it again.
    static void ClearCache();
    // Bytes of the text in Shift_JIS (code page 932), counted from a table:
    // 1 for ASCII and half-width katakana, 2 for the double-byte characters,
    // and 2 for a character that Shift_JIS cannot encode (counted as one
    // full-width character, so a name of such characters meets the same
    // length rule as one of kanji).
    static int GetSJISByteCount(std::string_view text);
    // The table's count for one code point (0 when not encodable).
    static int SJISBytesOf(char32_t codePoint);
};

} // namespace game
