/*
 * Converts floats, ints and bools to the texts kept in a save file and back. The readers trim
 * blanks first and then demand that the whole remaining text be a value, so a number followed by
 * stray letters is refused, not cut short. Numbers fall back to 0, while TextToBool returns
 * nothing, which lets StoredBool tell a bad text from a real false.
 */
#include "game/framework/SaveValueText.h"

#include "engine/util/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

std::string_view SaveValueText::Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

std::string SaveValueText::FloatToText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[32];
    // Seven digits hide the binary rest of a float: 0.1f is written as "0.1", not "0.100000001".
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    std::string text(buffer);
    if (text == "-0") {
        text = "0";
    }
    return text;
}

int SaveValueText::TextToInt(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus sign but no plus sign, so "+12" must lose its plus to read as 12.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12a", where parsing stops after 12; ec covers a number too large for
    // int.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return 0;
    }
    return value;
}

float SaveValueText::TextToFloat(std::string_view text) {
    const std::string trimmed(Trim(text));
    if (trimmed == "NaN") {
        return NAN;
    }
    if (trimmed == "Infinity") {
        return INFINITY;
    }
    if (trimmed == "-Infinity") {
        return -INFINITY;
    }
    // strtof alone would also accept "inf", "nan" and hexadecimal such as "0x10"; this filter
    // keeps them out.
    if (trimmed.empty() || trimmed.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        return 0.0f;
    }
    char* end = nullptr;
    const float value = std::strtof(trimmed.c_str(), &end);
    return end == trimmed.c_str() + trimmed.size() ? value : 0.0f;
}

std::string SaveValueText::BoolToText(bool value) {
    return value ? "True" : "False";
}

std::optional<bool> SaveValueText::TextToBool(std::string_view text) {
    std::string lower(Trim(text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    return std::nullopt;
}

bool SaveValueText::StoredBool(const std::string& key, const std::string* text, bool defaultValue) {
    if (!text) {
        return defaultValue;
    }
    const std::optional<bool> value = TextToBool(*text);
    if (!value) {
        engine::Log::Error("stored value under " + key + " is not a bool: \"" + *text + "\"");
        return defaultValue;
    }
    return *value;
}

} // namespace game
