#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace game {

// Fitting a text into its box with a trailing "...".
class TextExtension {
public:
    // How many characters of a text are visible when laid out with a text
    // component's own settings in its own rectangle (the UI layer measures).
    using VisibleCharacterCount = std::function<int(std::string_view text)>;

    // value when all of it is visible; else its first (visible − 3) characters
    // and "...". With fewer than three visible characters, only as many dots
    // as are visible.
    static std::string SetTextWithEllipsis(std::string_view value, int visibleCharacters);
    static std::string SetTextWithEllipsis(std::string_view value, const VisibleCharacterCount& measure);
    // Lays value out in the text's own rectangle with its own settings and
    // sets the fitted text.
    static void SetTextWithEllipsis(engine::Text& text, std::string_view value);
};

} // namespace game
