/*
 * Shortens text to a visible character count, counted in decoded code points rather than bytes.
 * The overloads differ in where the count comes from, and all end in the first one.
 */
#include "game/framework/TextExtension.h"

#include "game/framework/Utf8Text.h"

#include "engine/ui/Text.h"

namespace game {

std::string TextExtension::SetTextWithEllipsis(std::string_view value, int visibleCharacters) {
    const std::size_t length = Utf8Text::Decode(value).size();
    if (visibleCharacters < 0) {
        visibleCharacters = 0;
    }
    if (static_cast<std::size_t>(visibleCharacters) >= length) {
        return std::string(value);
    }
    if (visibleCharacters < 3) {
        return std::string(static_cast<std::size_t>(visibleCharacters), '.');
    }
    // With 5 visible, "ABCDEFGH" becomes "AB...": the dots use up three of the places.
    return Utf8Text::Prefix(value, static_cast<std::size_t>(visibleCharacters - 3)) + "...";
}

std::string TextExtension::SetTextWithEllipsis(std::string_view value, const VisibleCharacterCount& measure) {
    // Without a measure the full length is passed, so the value comes back uncut.
    return SetTextWithEllipsis(value,
                               measure ? measure(value) : static_cast<int>(Utf8Text::Decode(value).size()));
}

void TextExtension::SetTextWithEllipsis(engine::Text& text, std::string_view value) {
    // The whole value goes in first, so that the fit is asked for it and not for the previous
    // text.
    text.SetText(std::string(value));
    text.SetText(SetTextWithEllipsis(value, text.CharactersThatFit()));
}

} // namespace game
