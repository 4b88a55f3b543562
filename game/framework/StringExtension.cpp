/*
 * Parses HTML colour texts into engine colours. A leading '#' sends the rest to the hex reader;
 * other text is lowercased and looked up in a name table, whose hex values go through that same
 * reader. Failure travels up as an empty optional, and ToColor turns it into a warning and the
 * clear colour.
 */
#include "game/framework/StringExtension.h"

#include "engine/util/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace game {
namespace {

// Gives 0 to 15, or -1 for a non-hex character. The cast to unsigned char is needed because
// tolower is undefined for negative char values, which UTF-8 bytes can be.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::optional<engine::Color> FromHex(std::string_view hex) {
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so the forms with three channels come out opaque.
    std::array<int, 4> channel = {255, 255, 255, 255};
    const bool shortForm = n <= 4;
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < count; ++i) {
        int value = 0;
        if (shortForm) {
            const int d = HexDigit(hex[i]);
            if (d < 0) {
                return std::nullopt;
            }
            // Multiplying by 17 repeats the digit: 'a' is 10, and 10 * 17 = 170 = 0xaa, so #abc
            // equals #aabbcc.
            value = d * 17;
        } else {
            const int hi = HexDigit(hex[2 * i]);
            const int lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            value = hi * 16 + lo;
        }
        channel[i] = value;
    }
    return engine::Color::FromBytes(
        static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
        static_cast<std::uint8_t>(channel[2]), static_cast<std::uint8_t>(channel[3]));
}

// Keys must be lowercase, since the lookup compares them with lowercased input.
constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"red", "ff0000"},       {"cyan", "00ffff"},   {"blue", "0000ff"},    {"darkblue", "0000a0"},
    {"lightblue", "add8e6"}, {"purple", "800080"}, {"yellow", "ffff00"},  {"lime", "00ff00"},
    {"fuchsia", "ff00ff"},   {"white", "ffffff"},  {"silver", "c0c0c0"},  {"grey", "808080"},
    {"gray", "808080"},      {"black", "000000"},  {"orange", "ffa500"},  {"brown", "a52a2a"},
    {"maroon", "800000"},    {"green", "008000"},  {"olive", "808000"},   {"navy", "000080"},
    {"teal", "008080"},      {"aqua", "00ffff"},   {"magenta", "ff00ff"},
};

} // namespace

std::optional<engine::Color> StringExtension::TryParseHtmlColor(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() == '#') {
        // A lone '#' leaves an empty string, which the length check rejects.
        return FromHex(text.substr(1));
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const auto& [name, hex] : kNamedColors) {
        if (name == lower) {
            return FromHex(hex);
        }
    }
    return std::nullopt;
}

engine::Color StringExtension::ToColor(std::string_view text) {
    if (std::optional<engine::Color> color = TryParseHtmlColor(text)) {
        return *color;
    }
    engine::Log::Warning("Unknown color code... " + std::string(text));
    return engine::Color::Clear();
}

} // namespace game
