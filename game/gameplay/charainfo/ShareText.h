#pragma once

#include "game/gameplay/Character.h"

#include <string>
#include <string_view>

namespace game {

// The texts that go to the share sheet. A template's "{0}" is the link and
// nothing else in it is read as a format: other braces stay as they are.
struct ShareText {
    static std::string FillLink(std::string_view format, const std::string& link);
    // His profile line and the common text, with the profile share link.
    static std::string Profile(Character character, const std::string& link);
    // The backend's template when it has one, else the built-in still text,
    // with the still share link.
    static std::string Still(const std::string& backendTemplate, const std::string& link);
    // "profile07", "still07": the share pictures by two-digit number.
    static std::string PictureName(std::string_view prefix, int number);
};

} // namespace game
