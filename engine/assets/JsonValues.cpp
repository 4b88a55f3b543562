/*
 * Turns JSON template values into colours and vectors, returning false for a form it does not
 * accept and writing the output only on success, so a caller's default survives a bad value.
 */
#include "engine/assets/JsonValues.h"

#include <cstdlib>

namespace engine {

bool JsonValues::ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) {
        return false;
    }
    if (text[0] != '#') {
        return false;
    }
    // Every digit is checked first because strtoul stops at a bad one and returns a partial value
    // instead of failing.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    auto channel = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::strtoul(text.substr(at, 2).c_str(), nullptr, 16));
    };
    // "#ff8000" gives 255, 128, 0 with alpha 255; "#ff800080" gives the same colour with alpha
    // 128.
    out = Color::FromBytes(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 255);
    return true;
}

bool JsonValues::ReadColor(const nlohmann::json& json, Color& out) {
    if (json.is_string()) {
        return ParseHexColor(json.get<std::string>(), out);
    }
    if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
        for (const auto& v : json) {
            if (!v.is_number()) {
                return false;
            }
        }
        // Numbers are taken as given, without a clamp to 0..1.
        out = {json[0].get<float>(), json[1].get<float>(), json[2].get<float>(),
               json.size() == 4 ? json[3].get<float>() : 1.0f};
        return true;
    }
    return false;
}

bool JsonValues::ReadVector2(const nlohmann::json& json, Vector2& out) {
    if (json.is_array() && json.size() == 2 && json[0].is_number() && json[1].is_number()) {
        out = {json[0].get<float>(), json[1].get<float>()};
        return true;
    }
    return false;
}

} // namespace engine
