#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// How typed values are kept as save-file texts.
class SaveValueText {
public:
    // General decimal text with up to 7 significant digits, "." as point,
    // e.g. "0.85", "1E-05", "1E+07".
    static std::string FloatToText(float value);
    // Integer text (blanks around allowed); anything else reads as 0.
    static int TextToInt(std::string_view text);
    // Number text; anything else reads as 0.
    static float TextToFloat(std::string_view text);
    // "True" or "False".
    static std::string BoolToText(bool value);
    // "True"/"False" in any letter case, blanks around ignored; else nothing.
    static std::optional<bool> TextToBool(std::string_view text);
    // A stored bool: the default when nothing is stored, or (logged) when the
    // stored text is not a bool.
    static bool StoredBool(const std::string& key, const std::string* text, bool defaultValue);
    static std::string_view Trim(std::string_view text);
};

} // namespace game
