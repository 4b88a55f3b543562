/*
 * Checks names against the font's character list and counts their bytes in code page 932. Both
 * work on decoded code points and on data built at first use: the byte table stays for the life of
 * the process, while the character set is shared between FontCharacters and ClearCache and can be
 * dropped and read again.
 */
#include "game/framework/TextFontCheck.h"

#include "game/framework/BuiltInText.h"
#include "game/framework/Utf8Text.h"

#include "engine/util/Log.h"

#include <iconv.h>

#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

namespace game {
namespace {

constexpr int kUnencodableBytes = 2;

// Byte counts of every code point of the basic plane in code page 932,
// built once through the system's converter.
std::vector<std::uint8_t> BuildTable() {
    // On the converter path, 0 marks a code point that cannot be encoded; surrogates and failed
    // conversions keep it.
    std::vector<std::uint8_t> table(0x10000, 0);
    iconv_t cd = iconv_open("CP932", "UTF-32LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        engine::Log::Warning("CP932 converter missing; counting by ranges");
        // This fallback leaves no 0 entries: whatever is not ASCII or half-width katakana counts
        // as 2.
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            table[cp] = cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F) ? 1 : 2;
        }
        return table;
    }
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        // Low byte first, to match UTF-32LE; the upper two bytes are 0 for values below 0x10000.
        std::array<char, 4> in = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF), 0, 0};
        std::array<char, 8> out{};
        char* inPtr = in.data();
        char* outPtr = out.data();
        std::size_t inLeft = in.size();
        std::size_t outLeft = out.size();
        // Puts the converter back in its initial state, so one character's conversion cannot
        // affect the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
            table[cp] = static_cast<std::uint8_t>(out.size() - outLeft);
        }
    }
    // The loop starts at 1, so the null character gets its single byte here.
    table[0] = 1;
    iconv_close(cd);
    return table;
}

const std::vector<std::uint8_t>& Table() {
    static const std::vector<std::uint8_t> table = BuildTable();
    return table;
}

std::shared_ptr<const std::unordered_set<char32_t>>& CachedFontCharacters() {
    static std::shared_ptr<const std::unordered_set<char32_t>> cached;
    return cached;
}

std::shared_ptr<const std::unordered_set<char32_t>> FontCharacters() {
    auto& cached = CachedFontCharacters();
    if (!cached) {
        const std::optional<std::string> text = BuiltInText::Load("infos/TextFont/TextFontData");
        // A failed load is not cached, so the next call tries again.
        if (!text) {
            return nullptr;
        }
        std::vector<char32_t> cps = Utf8Text::Decode(*text);
        cached = std::make_shared<const std::unordered_set<char32_t>>(cps.begin(), cps.end());
    }
    return cached;
}

} // namespace

void TextFontCheck::ClearCache() {
    CachedFontCharacters().reset();
}

int TextFontCheck::SJISBytesOf(char32_t codePoint) {
    return codePoint < 0x10000 ? Table()[codePoint] : 0;
}

int TextFontCheck::GetSJISByteCount(std::string_view text) {
    int bytes = 0;
    for (char32_t cp : Utf8Text::Decode(text)) {
        // 'a', U+3042 and U+1F600 give 1 + 2 + 2 = 5; the last lies outside the table, yields 0
        // and is then counted as 2.
        const int n = SJISBytesOf(cp);
        bytes += n == 0 ? kUnencodableBytes : n;
    }
    return bytes;
}

bool TextFontCheck::IsNameValidate(std::string_view name) {
    // This copy of the shared pointer keeps the set alive through the loop even if the cache is
    // cleared meanwhile.
    const auto characters = FontCharacters();
    if (!characters) {
        engine::Log::Error("TextFontDataファイルが存在しません");
        return false;
    }
    for (char32_t cp : Utf8Text::Decode(name)) {
        if (!characters->count(cp)) {
            return false;
        }
    }
    return true;
}

} // namespace game
