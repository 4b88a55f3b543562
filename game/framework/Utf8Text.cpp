#include "game/framework/Utf8Text.h"

#include "engine/util/Utf8.h"

namespace game {

// The engine's decoder, so the game counts text as the renderer and input
// fields do.
std::vector<char32_t> Utf8Text::Decode(std::string_view text) {
    return engine::Utf8::Decode(text);
}

void Utf8Text::Append(std::string& out, char32_t cp) {
    engine::Utf8::Append(out, cp);
}

std::string Utf8Text::Encode(const std::vector<char32_t>& codePoints) {
    return engine::Utf8::Encode(codePoints, 0, codePoints.size());
}

std::string Utf8Text::Prefix(std::string_view text, std::size_t count) {
    return engine::Utf8::Encode(Decode(text), 0, count);
}

} // namespace game
