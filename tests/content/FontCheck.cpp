/*
 * Finds characters in the text values of a JSON tree that the font list lacks. ReadFontList turns
 * the list into a set, and CheckFontCoverage walks the tree depth first with it, building the
 * place text on the way down.
 */
#include "tests/content/FontCheck.h"

#include "engine/util/Utf8.h"

#include <cstdio>

namespace content_check {

namespace {

std::string CodePointText(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// Object keys are not checked, only values. The text in {"a": ["x"]} gets the place "/a[0]".
void Walk(const std::string& file, const std::string& place, const Json& node, const std::set<char32_t>& font,
          std::set<char32_t>& reported, Faults& faults) {
    auto checkText = [&](const std::string& text, const std::string& where) {
        for (char32_t c : engine::Utf8::Decode(text)) {
            // Control characters such as line breaks need no glyph. The reported set is shared by
            // the whole walk, so a missing character gives one fault, at its first place.
            if (c < 0x20 || font.count(c) || reported.count(c)) {
                continue;
            }
            reported.insert(c);
            faults.Add(file, where, "character " + CodePointText(c) + " is not in the font list");
        }
    };
    if (node.is_string()) {
        checkText(node.get<std::string>(), place);
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            Walk(file, place + "/" + key, value, font, reported, faults);
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            Walk(file, place + "[" + std::to_string(i) + "]", node[i], font, reported, faults);
        }
    }
}

} // namespace

std::set<char32_t> ReadFontList(const std::string& text) {
    std::set<char32_t> font;
    for (char32_t c : engine::Utf8::Decode(text)) {
        if (c != U'\n' && c != U'\r') {
            font.insert(c);
        }
    }
    return font;
}

void CheckFontCoverage(const std::string& file, const Json& tree, const std::set<char32_t>& font,
                       Faults& faults) {
    std::set<char32_t> reported;
    Walk(file, "", tree, font, reported, faults);
}

} // namespace content_check
