/*
 * Builds share texts by putting a link into a template: Profile and Still choose the template, and
 * FillLink does the replacing on its own copy.
 */
#include "game/gameplay/charainfo/ShareText.h"

#include "game/framework/Constant.h"

#include <cstdio>

namespace game {

std::string ShareText::FillLink(std::string_view format, const std::string& link) {
    std::string text(format);
    // The search resumes behind the inserted link, so a link that itself contains "{0}" is not
    // expanded again and the loop ends.
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + link.size())) {
        text.replace(at, 3, link);
    }
    return text;
}

std::string ShareText::Profile(Character character, const std::string& link) {
    const int number = CharacterNumber(character);
    std::string format;
    if (IsCharacterNumber(number)) {
        // Numbers start at 1 and the table at 0, so number 1 reads entry 0. A number that fails
        // the check gets just the common text.
        format = std::string(Constant::ShareTextProfile[static_cast<std::size_t>(number - 1)]);
    }
    format += Constant::ShareTextCommonText;
    return FillLink(format, link);
}

std::string ShareText::Still(const std::string& backendTemplate, const std::string& link) {
    return FillLink(backendTemplate.empty() ? Constant::ShareTextStill : std::string_view(backendTemplate),
                    link);
}

std::string ShareText::PictureName(std::string_view prefix, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(prefix) + digits;
}

} // namespace game
