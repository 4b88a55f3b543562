#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string_view>

namespace game {

class StringExtension {
public:
    // An HTML colour: #RGB, #RRGGBB, #RGBA, #RRGGBBAA or a colour name. A code
    // that cannot be parsed logs "Unknown color code... " with it and gives
    // the colour with all four components 0.
    static engine::Color ToColor(std::string_view text);
    static std::optional<engine::Color> TryParseHtmlColor(std::string_view text);
};

} // namespace game
